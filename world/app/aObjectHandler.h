#pragma once

class aObjectHandler {
public:
    aObjectHandler() = default;
};
