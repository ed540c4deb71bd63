// The files of one save (the game, its picture, the saved-game list) written
// under temporary names beside their targets and renamed into place only
// once every one of them is whole, the list last. A failure at any step, or a
// kill, leaves the previous game, picture and record as they were; the
// temporaries of a unit that is not committed are removed when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class File;
}

class aSaveUnit {
public:
    aSaveUnit() = default;
    aSaveUnit(const aSaveUnit&) = delete;
    aSaveUnit& operator=(const aSaveUnit&) = delete;
    ~aSaveUnit();

    // The name to write the target under until the commit: the target's
    // name with ".tmp" before its ending, so that the writers that choose a
    // format by the ending choose the target's. The target joins the unit.
    std::string Stage(const std::string& target);
    // The target written through its staged name; false after the reason
    // line.
    bool Write(const std::string& target, std::span<const std::uint8_t> bytes);
    bool Write(const std::string& target, const std::function<bool(plat::File&)>& write);
    // Logs the line that names the file and the system's reason for the
    // failure just seen (taken from errno, so called before anything else
    // touches the disc); only the first failure of a unit is told.
    void Failed(const std::string& target);
    // Renames every staged file over its target in the order staged. The
    // files replaced are copied aside first, so that a rename failing half
    // way puts the previous save back whole; false after the reason line.
    bool Commit();

    // What a unit leaves beside a target when it is killed before its
    // commit ends: the temporary, and the copy aside of the file it was
    // replacing (a copy: the target itself stays whole).
    static std::string TemporaryOf(const std::string& target);
    static std::string CopyAsideOf(const std::string& target);
    // Removes both, for a target whose save is deleted.
    static void RemoveLeftovers(const std::string& target);

private:
    std::vector<std::pair<std::string, std::string>> staged_;  // target, temporary
    bool told_ = false;
};
