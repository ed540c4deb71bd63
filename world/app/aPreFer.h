#pragma once

class aPreFer {
public:
    aPreFer() = default;
};
