/*
 * Builds the game's start-up files as texts and bytes and hands them to the test platform, which
 * puts them in its temporary folder. WriteGood lays down the whole working set. Each writer
 * replaces its own file, so a test can call WriteGood first and then overwrite one part with a
 * variant.
 */
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/lib/MinimalInstall.h"

#include "tools/lib/MinimalInstall.h"

const char* const TestWorld::kFlIni =
    "4\n"
    "CDPATH: CDROM\n"
    "LANGUAGE: ENG\n"
    "CHECKCD: 0\n"
    "ART_SY: 0\n";

const char* const TestWorld::kPreIni = "80 100 1 1";

std::string TestWorld::ObjEntry(int id, const std::string& name, const std::string& icon) {
    return minimal_install::ObjEntry(id, name, icon);
}

// Object 1 has a different name in each language, so it shows which line was read; object 2 has
// "Lampe" for both FRA and GER.
const char* const TestWorld::kObjIni =
    "1\n"
    "ENG#Key#key_i\n"
    "FRA#Clef#key_i\n"
    "GER#Schluessel#key_i\n"
    "ITA#Chiave#key_i\n"
    "SPA#Llave#key_i\n"
    "HOL#Sleutel#key_i\n"
    "SWE#Nyckel#key_i\n"
    "2\n"
    "ENG#Old lamp#lamp_i\n"
    "FRA#Lampe#lamp_i\n"
    "GER#Lampe#lamp_i\n"
    "ITA#Lampada#lamp_i\n"
    "SPA#Lampara#lamp_i\n"
    "HOL#Lamp#lamp_i\n"
    "SWE#Lampa#lamp_i\n";

void TestWorld::WriteGood() const {
    WritePictures();
    WriteFlIni(kFlIni);
    WriteObjIni(kObjIni);
    WritePreIni(kPreIni);
    WriteFont();
}

void TestWorld::WritePreIni(const std::string& text) const {
    std::filesystem::create_directories(platform_.HostPath("DATA/SAVE"));
    platform_.WriteHostFile("DATA/SAVE/aPre.ini", text);
}

void TestWorld::WriteFont() const {
    std::ifstream in(minimal_install::kDejaVuSans, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform_.WriteHostFile("Zandorel.FON", bytes);
}

void TestWorld::WriteSystemArchive(const At3Writer& records) const {
    std::filesystem::create_directories(platform_.HostPath("DATA"));
    records.WriteFile(platform_.HostPath("DATA/SY.at3"));
}

void TestWorld::WritePictures() const {
    std::vector<minimal_install::File> files;
    std::string error;
    if (!minimal_install::Files(files, error)) return;
    for (const minimal_install::File& f : files) {
        // rfind from position 0 matches only at the start, so this keeps paths beginning with
        // CURSOR/ or LIST/. Ini files already written stay as they are.
        if (f.path.rfind("CURSOR/", 0) != 0 && f.path.rfind("LIST/", 0) != 0) continue;
        std::filesystem::create_directories(std::filesystem::path(platform_.HostPath(f.path)).parent_path());
        platform_.WriteHostFile(f.path, std::string(f.bytes.begin(), f.bytes.end()));
    }
}
