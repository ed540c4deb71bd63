// sound FILE OUT.wav: a ".wav", ".wac" or ".was" file as 16-bit PCM at the
// file's own rate and channel count. The compressed ones are decoded to
// their last block, the whole PCM the file holds, or up to the first block
// that cannot be read.
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/sound/aSecComSou.h"
#include "engine/sound/aSecComSouMono.h"
#include "engine/sound/aStaticSoundBuffer.h"
#include "engine/sound/aWaveFile.h"
#include "tools/kestrin-inspect/Inspect.h"
#include "tools/lib/WavWriter.h"

namespace {

std::string Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool WriteOut(const std::string& path, std::uint16_t channels, std::uint32_t rate,
              const std::vector<std::uint8_t>& pcm16) {
    WavSpec spec;
    spec.channels = channels;
    spec.rate = rate;
    spec.bits = 16;
    const auto bytes = WriteWav(spec, pcm16);
    return WriteHostFile(path, bytes.data(), bytes.size());
}

int Compressed(const std::string& in, const std::string& out, bool mono) {
    std::unique_ptr<aSecCom> d;
    if (mono)
        d = std::make_unique<aSecComSouMono>();
    else
        d = std::make_unique<aSecComSou>();
    if (!d->Init(in.c_str())) return kInspectFailed;
    std::vector<std::uint8_t> pcm;
    // In pieces: the total comes from the file and may be absurd.
    constexpr std::int32_t kPiece = 1 << 20;
    bool whole = true;
    for (;;) {
        aSecComResult r = d->Decompress(kPiece);
        // A block that cannot be read ends the sound; what came before it is
        // still written, and the failure has been logged.
        if (!r.ok) {
            whole = false;
            break;
        }
        pcm.insert(pcm.end(), r.data.begin(), r.data.end());
        if (r.last) break;
    }
    const std::uint8_t* h = d->GetHeader();
    // A block that did not fit its buffer or decoded wrong ends the sound as
    // well, without a failed result.
    if (d->Corrupt()) whole = false;
    return WriteOut(out, LoadLE16(h + 22), d->GetSampleRate(), pcm) && whole ? kInspectOk : kInspectFailed;
}

int Wave(const std::string& in, const std::string& out) {
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    std::unique_ptr<aWaveFormatEx> format;
    const int rc = WaveLoadFile(in.c_str(), size, data, format);
    if (rc != kWaveOk) {
        std::fprintf(stderr, "kestrin-inspect: %s: wave error %d\n", in.c_str(), rc);
        return kInspectFailed;
    }
    if (!IsStreamablePcm(format->wf)) {
        std::fprintf(stderr, "kestrin-inspect: %s: not 8- or 16-bit PCM\n", in.c_str());
        return kInspectFailed;
    }
    std::vector<std::uint8_t> pcm;
    if (format->wf.bitsPerSample == 8) {
        pcm.resize(2 * data.size());
        for (std::size_t i = 0; i < data.size(); ++i)
            StoreLE16(pcm.data() + 2 * i, static_cast<std::uint16_t>((data[i] - 128) * 256));
    } else {
        pcm = std::move(data);
        pcm.resize(pcm.size() & ~static_cast<std::size_t>(1));
    }
    return WriteOut(out, format->wf.channels, format->wf.samplesPerSec, pcm) ? kInspectOk : kInspectFailed;
}

}  // namespace

int SoundCommand(const InspectArgs& args) {
    if (args.size() != 2) return InspectUsage("sound");
    const std::string ext = Extension(args[0]);
    if (ext == ".wac") return Compressed(args[0], args[1], true);
    if (ext == ".was") return Compressed(args[0], args[1], false);
    return Wave(args[0], args[1]);
}
