/*
 * Values live in a map under one combined, lower-cased key, guarded by a mutex. The file-backed
 * store loads that map at construction and writes it out whole after a change, through a temporary
 * file renamed into place.
 */
#include "platform/Registry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat {

// The tab keeps pairs apart that would otherwise join alike, such as "ab" with "c" and "a" with
// "bc". Only A to Z are folded; other bytes stay as they are.
std::string MemoryRegistry::MakeKey(std::string_view key, std::string_view name) {
    std::string k;
    k.reserve(key.size() + name.size() + 1);
    for (char c : key) k += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    k += '\t';
    for (char c : name) k += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return k;
}

std::optional<std::uint32_t> MemoryRegistry::GetDword(std::string_view key, std::string_view name) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = values_.find(MakeKey(key, name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryRegistry::SetDword(std::string_view key, std::string_view name, std::uint32_t value) {
    std::lock_guard<std::mutex> hold(lock_);
    values_[MakeKey(key, name)] = value;
    return true;
}

bool MemoryRegistry::DeleteValue(std::string_view key, std::string_view name) {
    std::lock_guard<std::mutex> hold(lock_);
    return values_.erase(MakeKey(key, name)) > 0;
}

// A missing file simply leaves the store empty.
FileRegistry::FileRegistry(std::string hostPath) : path_(std::move(hostPath)) {
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        auto a = line.find('\t');
        auto b = line.rfind('\t');
        // The first and last tab must differ, or the line has fewer than three fields. The text
        // before the last tab is already in the form of a map key.
        if (a == std::string::npos || b == a) continue;
        try {
            values_[line.substr(0, b)] = static_cast<std::uint32_t>(std::stoul(line.substr(b + 1)));
        } catch (...) {
            // A damaged line is skipped; the value reads as absent.
        }
    }
}

bool FileRegistry::SetDword(std::string_view key, std::string_view name, std::uint32_t value) {
    std::lock_guard<std::mutex> hold(lock_);
    values_[MakeKey(key, name)] = value;
    // False means the file was not saved; the new value still holds in memory.
    return SaveLocked();
}

bool FileRegistry::DeleteValue(std::string_view key, std::string_view name) {
    std::lock_guard<std::mutex> hold(lock_);
    // Removing a value that is not there leaves the file alone.
    if (values_.erase(MakeKey(key, name)) == 0) return false;
    SaveLocked();
    return true;
}

// The caller must hold lock_; the mutex is not recursive, so it cannot be taken again here.
bool FileRegistry::SaveLocked() {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    // A bare file name has no parent to create. A failure here is not checked, as opening the file
    // below then fails too.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string temp = path_ + ".tmp";
    {
        // The enclosing block closes the stream, so buffered lines are written out before the
        // rename.
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        for (const auto& [k, v] : values_) out << k << '\t' << v << '\n';
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path_.c_str()) == 0;
}

}  // namespace plat
