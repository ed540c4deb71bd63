// The game world's paths as tests give them: a disc root, an install root,
// the directories "a01" .. "a10" and "SY", and a current space; installed as
// the application's paths while it lives.
#pragma once

#include <cstdio>
#include <string>

#include "engine/file/aAppPaths.h"

class FakeAppPaths final : public aAppPaths {
public:
    FakeAppPaths() : previous_(GetAppPaths()) { SetAppPaths(this); }
    ~FakeAppPaths() override { SetAppPaths(previous_); }
    FakeAppPaths(const FakeAppPaths&) = delete;
    FakeAppPaths& operator=(const FakeAppPaths&) = delete;

    std::string GetCDPath() override { return cd; }
    std::string GetInstallPath() override { return install; }
    std::string GetSpaDirNam(std::int32_t id) override {
        if (id == 100) return "SY";
        if (id < 1 || id > 10) return "";
        char name[8];
        std::snprintf(name, sizeof name, "a%02d", static_cast<int>(id));
        return name;
    }
    std::int32_t GetSpace() override { return space; }

    std::string cd = "D:\\";
    std::string install = "C:\\Kestrin\\";
    std::int32_t space = 3;

private:
    aAppPaths* previous_;
};
