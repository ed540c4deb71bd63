#include "world/save/aSaveUnit.h"

#include <cerrno>
#include <cstring>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/save/aFileList.h"

namespace {

// The target's name with the mark before its ending: the writers that
// choose a format by the ending choose the target's.
std::string TempName(const std::string& target, const char* mark) {
    const auto dot = target.find_last_of('.');
    const auto slash = target.find_last_of("\\/");
    const bool ending = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return ending ? target.substr(0, dot) + mark + target.substr(dot) : target + mark;
}

}  // namespace

std::string aSaveUnit::TemporaryOf(const std::string& target) { return TempName(target, ".tmp"); }

std::string aSaveUnit::CopyAsideOf(const std::string& target) { return TempName(target, ".old"); }

void aSaveUnit::RemoveLeftovers(const std::string& target) {
    for (const std::string& leftover : {TemporaryOf(target), CopyAsideOf(target)})
        if (plat::Files().Exists(leftover)) aFileDelete(leftover);
}

aSaveUnit::~aSaveUnit() {
    for (const auto& [target, temp] : staged_)
        if (plat::Files().Exists(temp)) plat::Files().Delete(temp);
}

std::string aSaveUnit::Stage(const std::string& target) {
    std::string temp = TemporaryOf(target);
    staged_.emplace_back(target, temp);
    return temp;
}

bool aSaveUnit::Write(const std::string& target, std::span<const std::uint8_t> bytes) {
    return Write(target, [&](plat::File& f) {
        return f.Write(bytes.data(), bytes.size()) == static_cast<std::int64_t>(bytes.size());
    });
}

bool aSaveUnit::Write(const std::string& target, const std::function<bool(plat::File&)>& write) {
    const std::string temp = Stage(target);
    auto file = plat::Files().Open(temp, plat::OpenMode::CreateTruncate);
    if (!file) {
        Failed(target);
        return false;
    }
    // A close that fails may have lost the last bytes.
    if (!write(*file) || !file->Close()) {
        Failed(target);
        return false;
    }
    return true;
}

void aSaveUnit::Failed(const std::string& target) {
    const int error = errno;
    if (told_) return;
    told_ = true;
    const std::string reason = target + " -> " + (error ? std::strerror(error) : "unknown reason");
    ErrorLog.ErrorString(kWorldErrorCode, "Can not write save file -> ", reason.c_str());
}

bool aSaveUnit::Commit() {
    // The files being replaced are copied aside first: a rename failing
    // half way puts back those already replaced, and takes away those that
    // are new, so the previous save stays whole. A kill finds every target
    // either old or new.
    std::vector<std::string> backups(staged_.size());
    auto dropBackups = [&] {
        for (const std::string& backup : backups)
            if (!backup.empty()) plat::Files().Delete(backup);
    };
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const std::string& target = staged_[i].first;
        if (!plat::Files().Exists(target)) continue;
        backups[i] = CopyAsideOf(target);
        if (!plat::Files().Copy(target, backups[i])) {
            Failed(target);
            dropBackups();
            return false;
        }
    }
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        if (plat::Files().Rename(staged_[i].second, staged_[i].first)) continue;
        Failed(staged_[i].first);
        for (std::size_t j = 0; j < i; ++j) {
            if (backups[j].empty())
                plat::Files().Delete(staged_[j].first);
            else if (plat::Files().Rename(backups[j], staged_[j].first))
                backups[j].clear();
        }
        dropBackups();
        return false;
    }
    dropBackups();
    staged_.clear();
    return true;
}
