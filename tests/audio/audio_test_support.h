#pragma once
// Helpers for the sound module's tests: WAV files built in memory, a reference decoder's
// output read from its standard output, and the test sounds' paths.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kst::audiotest {

inline std::string soundPath(const char* name) { return std::string(KST_TEST_DATA) + "/audio/" + name; }

inline void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The fields of a plain fmt chunk, each of which a test may set to a lie.
struct WavFields {
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    int64_t byteRate = -1;    // -1: rate × block align
    int64_t blockAlign = -1;  // -1: channels × bits / 8
    int64_t dataSize = -1;    // -1: the payload's size
    int64_t riffSize = -1;    // -1: the file's size - 8
};

// A WAV file with a fmt chunk of `f` and a data chunk holding `payload`.
inline std::vector<uint8_t> makeWav(const WavFields& f, const std::vector<uint8_t>& payload) {
    const uint32_t align = f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * f.bits / 8u;
    std::vector<uint8_t> out;
    out.reserve(44 + payload.size());
    putTag(out, "RIFF");
    put32(out, 0);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, f.encoding);
    put16(out, f.channels);
    put32(out, f.rate);
    put32(out, f.byteRate >= 0 ? static_cast<uint32_t>(f.byteRate) : f.rate * align);
    put16(out, align);
    put16(out, f.bits);
    putTag(out, "data");
    put32(out, f.dataSize >= 0 ? static_cast<uint32_t>(f.dataSize) : static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    const uint32_t riff = f.riffSize >= 0 ? static_cast<uint32_t>(f.riffSize) : static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

// 16-bit samples, interleaved as given.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

#ifdef _WIN32
// The reference decoders are Debian's: a Windows build has none to run.
inline std::vector<uint8_t> commandOutput(const std::string&) { return {}; }
inline bool haveProgram(const char*) { return false; }
#else
// Everything a command writes on its standard output; empty when it cannot run.
inline std::vector<uint8_t> commandOutput(const std::string& command) {
    std::vector<uint8_t> out;
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) out.insert(out.end(), block, block + got);
    pclose(pipe);
    return out;
}

inline bool haveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}
#endif

inline std::vector<uint8_t> fileBytes(const std::string& path) {
    std::vector<uint8_t> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) out.insert(out.end(), block, block + got);
    std::fclose(f);
    return out;
}

}  // namespace kst::audiotest
