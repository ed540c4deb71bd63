/*
 * Collects words in memory as consecutive fields, which WriteFile then writes out in one go.
 */
#include "tools/lib/EncWordsWriter.h"

#include <fstream>

void EncWordsWriter::Add(const EncWordsEntry& w) {
    // The order here is the file format: nothing but position tells a field's meaning. Neither
    // text nor target may hold a zero byte, which would end the field early and shift those after
    // it.
    AddFields({std::to_string(w.linkKind), w.text, w.target, std::to_string(w.jumpTarget), std::to_string(w.anchor),
               std::to_string(w.face), std::to_string(w.colour), std::to_string(w.background),
               std::to_string(w.size), std::to_string(w.bold), std::to_string(w.italic), std::to_string(w.line),
               std::to_string(w.indent), std::to_string(w.x), std::to_string(w.y)});
}

void EncWordsWriter::AddFields(const std::vector<std::string>& fields) {
    for (const std::string& f : fields) {
        bytes_.insert(bytes_.end(), f.begin(), f.end());
        bytes_.push_back(0);
    }
}

bool EncWordsWriter::WriteFile(const std::string& hostPath) const {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(out);
}
