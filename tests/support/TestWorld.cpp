#include "tests/support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <iterator>

const char* const TestWorld::kFlIni =
    "4\n"
    "CDPATH: CDROM\n"
    "LANGUAGE: ENG\n"
    "CHECKCD: 0\n"
    "ART_SY: 0\n";

const char* const TestWorld::kPreIni = "80 100 1 1";

namespace {
const char* const kLanguages[] = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};
}

std::string TestWorld::ObjEntry(int id, const std::string& name, const std::string& icon) {
    std::string s = std::to_string(id) + "\n";
    for (const char* language : kLanguages) s += std::string(language) + "#" + name + "#" + icon + "\n";
    return s;
}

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
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform_.WriteHostFile("Zandorel.FON", bytes);
}

void TestWorld::WriteSystemArchive(const At3Writer& records) const {
    std::filesystem::create_directories(platform_.HostPath("DATA"));
    records.WriteFile(platform_.HostPath("DATA/SY.at3"));
}
