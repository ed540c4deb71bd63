// archive FILE.at3: one line per record, "NAME<TAB>OFFSET<TAB>SIZE", in
// directory order. archive FILE.at3 NAME OUT: the record's bytes into OUT.
#include <cstdio>

#include "engine/file/aArt.h"
#include "tools/kestrin-inspect/Inspect.h"

int ArchiveCommand(const InspectArgs& args) {
    if (args.size() != 1 && args.size() != 3) return InspectUsage("archive");
    aArt art;
    if (!art.Init(args[0].c_str(), 0, 0)) return kInspectFailed;
    if (args.size() == 1) {
        for (std::int32_t i = 0; i < art.Count(); ++i) {
            const aArtRec* rec = art.Rec(i);
            std::printf("%s\t%u\t%u\n", rec->name.c_str(), rec->offset, rec->size);
        }
        return kInspectOk;
    }
    std::uint8_t* block = art.GetRec(args[1].c_str());
    if (!block) return kInspectFailed;
    const bool written = WriteHostFile(args[2], block, static_cast<std::size_t>(aArt::LastRecSize()));
    aArt::FreeRec(block);
    return written ? kInspectOk : kInspectFailed;
}
