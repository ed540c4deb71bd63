// A small key-value store standing in for the system registry: the shell
// saves, sets and restores one policy value through it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Registry {
public:
    virtual ~Registry() = default;
    virtual std::optional<std::uint32_t> GetDword(std::string_view key, std::string_view name) = 0;
    virtual bool SetDword(std::string_view key, std::string_view name, std::uint32_t value) = 0;
    virtual bool DeleteValue(std::string_view key, std::string_view name) = 0;
};

// Keys and value names compare without regard to ASCII letter case, as the
// system registry does.
class MemoryRegistry : public Registry {
public:
    std::optional<std::uint32_t> GetDword(std::string_view key, std::string_view name) override;
    bool SetDword(std::string_view key, std::string_view name, std::uint32_t value) override;
    bool DeleteValue(std::string_view key, std::string_view name) override;

protected:
    static std::string MakeKey(std::string_view key, std::string_view name);
    std::mutex lock_;
    std::map<std::string, std::uint32_t> values_;
};

// The memory store kept in a text file, one "key<TAB>name<TAB>value" line a
// value, rewritten whole after every change.
class FileRegistry final : public MemoryRegistry {
public:
    explicit FileRegistry(std::string hostPath);
    bool SetDword(std::string_view key, std::string_view name, std::uint32_t value) override;
    bool DeleteValue(std::string_view key, std::string_view name) override;

private:
    bool SaveLocked();
    std::string path_;
};

}  // namespace plat
