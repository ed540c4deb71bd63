// A small install tree for tests of the game world: fl.ini, aObj.ini,
// DATA\SAVE\aPre.ini, the font file, the cursor and bag pictures and, when asked, the system space's art
// archive, written into the test platform's folder (the working directory
// the application reads them from).
#pragma once

#include <string>

#include "tests/support/RealImageReaders.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/At3Writer.h"

class TestWorld {
public:
    // A good fl.ini: the disc is the working directory, English, the
    // sounds' defaults, nothing from art archives.
    static const char* const kFlIni;
    // Two objects with a line for each of the seven languages.
    static const char* const kObjIni;
    static const char* const kPreIni;

    explicit TestWorld(TestPlatform& platform) : platform_(platform) {}

    // Everything a start-up needs, with the texts above.
    void WriteGood() const;

    void WriteFlIni(const std::string& text) const { platform_.WriteHostFile("fl.ini", text); }
    void WriteObjIni(const std::string& text) const { platform_.WriteHostFile("aObj.ini", text); }
    void WritePreIni(const std::string& text) const;
    // The named cursors' pictures in CURSOR and the bag's in LIST, as the
    // minimal install draws them.
    void WritePictures() const;
    // A DejaVu TrueType file under the game's font file name.
    void WriteFont() const;
    // DATA\SY.at3 holding the given records.
    void WriteSystemArchive(const At3Writer& records) const;
    // A file with a line of each language for one object:
    // "<id>\nENG#<name>#<icon>\nFRA#...".
    static std::string ObjEntry(int id, const std::string& name, const std::string& icon);

private:
    TestPlatform& platform_;
    // Start-up loads the cursor and bag pictures through the engine's own
    // readers.
    RealImageReaders readers_;
};
