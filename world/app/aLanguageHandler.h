#pragma once

class aLanguageHandler {
public:
    aLanguageHandler() = default;
};
