/*
 * Turns Ogg Vorbis data into interleaved floats in two ways. Whole sounds are checked page by
 * page, decoded into a growing buffer and copied into a SoundData of the exact size; music stays
 * open as a VorbisStream and is decoded in pieces on request, always to stereo. Both go through
 * libvorbisfile with their own read and seek callbacks and share the same layout check. Reasons
 * are strings, and an empty one means success.
 */
#include "kst/audio/vorbis.h"

#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "kst/audio/audio.h"

namespace kst {

namespace {

// A byte block read by libvorbisfile through these callbacks.
struct MemorySource {
    const uint8_t* bytes;
    size_t length;
    // Stays between 0 and length; readMemory and seekMemory both keep to this, so length - at
    // cannot wrap below zero.
    size_t at;
};

// Works like fread: it hands out whole items only and returns their number. With 10 bytes left, a
// request for 5 items of 4 bytes copies 8 bytes and returns 2.
size_t readMemory(void* out, size_t size, size_t count, void* source) {
    MemorySource& m = *static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t items = (m.length - m.at) / size < count ? (m.length - m.at) / size : count;
    std::memcpy(out, m.bytes + m.at, items * size);
    m.at += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    MemorySource& m = *static_cast<MemorySource*>(source);
    const int64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<int64_t>(m.at)
                                              : static_cast<int64_t>(m.length);
    // The target must lie from 0 to length, the end itself included. Comparing the offset with the
    // distances to both ends avoids adding first, which could overflow. With length 100 and at 40,
    // a relative offset may run from -40 to 60.
    if (offset < -base || offset > static_cast<int64_t>(m.length) - base) return -1;
    m.at = static_cast<size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

size_t readFileSource(void* out, size_t size, size_t count, void* file) {
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}
// 64-bit offsets: fseeko and ftello, or Windows' own.
int seekFileSource(void* file, ogg_int64_t offset, int whence) {
#ifdef _WIN32
    return _fseeki64(static_cast<std::FILE*>(file), offset, whence);
#else
    return fseeko(static_cast<std::FILE*>(file), offset, whence);
#endif
}
int closeFileSource(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }
long tellFileSource(void* file) {
#ifdef _WIN32
    return static_cast<long>(_ftelli64(static_cast<std::FILE*>(file)));
#else
    return static_cast<long>(ftello(static_cast<std::FILE*>(file)));
#endif
}

const char* openReason(int error) {
    switch (error) {
        case OV_ENOTVORBIS: return "Ogg stream is not Vorbis";
        case OV_EVERSION: return "Vorbis version not supported";
        case OV_EBADHEADER: return "Vorbis header is invalid";
        case OV_EREAD: return "Ogg data cannot be read";
        default: return "Ogg Vorbis data is invalid";
    }
}

// Checks the stream's layout once opened: one or two channels, a rate, the same in every
// chained stream.
const char* checkLayout(OggVorbis_File& file, int32_t& channels, int32_t& rate) {
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1) return "Vorbis stream has no channels";
    if (info->channels > 2) return "Vorbis stream has more than two channels";
    if (info->rate < 1 || info->rate > 1000000) return "Vorbis sample rate out of range";
    // A file may chain several streams, but the callers use one channel count and one rate for all
    // the frames, so a differing link is refused.
    for (int link = 0; link < ov_streams(&file); ++link) {
        const vorbis_info* each = ov_info(&file, link);
        if (!each || each->channels != info->channels || each->rate != info->rate)
            return "Ogg chains Vorbis streams of different layouts";
    }
    channels = info->channels;
    rate = static_cast<int32_t>(info->rate);
    return "";
}

// The Ogg pages laid end to end over the whole block, the last one marked as the stream's end:
// libvorbisfile simply stops at a cut, so a cut file is caught here.
bool endsWithLastPage(const uint8_t* bytes, size_t length) {
    // A page is a 27-byte header, a table of segment lengths and the body, whose size is the sum
    // of that table. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes. An
    // empty block has no last page and fails.
    size_t at = 0;
    bool last = false;
    while (at < length) {
        if (length - at < 27 || std::memcmp(bytes + at, "OggS", 4) != 0) return false;
        const uint8_t segments = bytes[at + 26];
        if (length - at - 27 < segments) return false;
        size_t body = 0;
        for (uint8_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        if (length - at - 27 - segments < body) return false;
        // Bit 4 of the flags byte marks the end of a stream. Each page overwrites the result, so
        // only the final page decides.
        last = (bytes[at + 5] & 4) != 0;
        at += 27 + segments + body;
    }
    return last;
}

// Interleaves one decoded block, mono or stereo, into `out`.
void interleave(float** pcm, int32_t channels, long frames, float* out, int32_t outChannels) {
    for (long i = 0; i < frames; ++i) {
        // An output channel the source lacks takes channel 0, which is how mono becomes stereo.
        for (int32_t c = 0; c < outChannels; ++c) out[i * outChannels + c] = pcm[c < channels ? c : 0][i];
    }
}

// Capacity counts frames and doubles from 65536, so 70000 needed frames give 131072. On failure it
// returns null and realloc leaves the old block alone, so the caller must still free that one.
float* grow(float* block, int64_t& capacity, int64_t needed, int32_t channels) {
    if (needed <= capacity) return block;
    int64_t next = capacity ? capacity * 2 : 65536;
    while (next < needed) next *= 2;
    void* grown = std::realloc(block, static_cast<size_t>(next) * channels * sizeof(float));
    if (!grown) return nullptr;
    capacity = next;
    return static_cast<float*>(grown);
}

// Decodes everything after the headers; "" or the reason.
const char* decodeAll(OggVorbis_File& file, int32_t channels, float*& samples, int64_t& frames) {
    int64_t capacity = 0;
    frames = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // The decoded samples stay in libvorbisfile's own buffers, so they are copied out before
        // the next read.
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) return frames > 0 ? "" : "Vorbis stream has no samples";
        // A gap refuses a whole sound, while readVorbisStream reads on past it.
        if (got == OV_HOLE) return "Ogg Vorbis data has a hole (corrupt or missing pages)";
        if (got < 0) return "Vorbis data cannot be decoded";
        if (frames + got > SOUND_MAX_FRAMES) return "Vorbis sound too long";
        float* grown = grow(samples, capacity, frames + got, channels);
        if (!grown) return "out of memory";
        // Replaced only after a successful grow, so decodeVorbis can free whatever samples points
        // to on every path.
        samples = grown;
        interleave(pcm, channels, got, samples + frames * channels, channels);
        frames += got;
    }
}

}  // namespace

SoundData* decodeVorbis(const uint8_t* bytes, size_t length, const char*& reason) {
    if (!endsWithLastPage(bytes, length)) {
        reason = "Ogg data cut short or not a sequence of pages";
        return nullptr;
    }
    MemorySource source{bytes, length, 0};
    // No close callback, as the bytes belong to the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    const int opened = ov_open_callbacks(&source, &file, nullptr, 0, callbacks);
    if (opened != 0) {
        reason = openReason(opened);
        return nullptr;
    }
    int32_t channels = 0, rate = 0;
    float* samples = nullptr;
    int64_t frames = 0;
    reason = checkLayout(file, channels, rate);
    if (!*reason) reason = decodeAll(file, channels, samples, frames);
    ov_clear(&file);
    SoundData* data = nullptr;
    if (!*reason) {
        // The buffer may have grown well past the sound's length, so the samples move to a block
        // of the exact size and the buffer is freed below.
        data = allocateSoundData(channels, rate, frames);
        if (data)
            std::memcpy(data->samples, samples, static_cast<size_t>(frames) * channels * sizeof(float));
        else
            reason = "out of memory";
    }
    std::free(samples);
    return data;
}

struct VorbisStream {
    OggVorbis_File file;
    int32_t channels = 0;
};

VorbisStream* openVorbisStream(const char* path, int32_t& channels, int32_t& rate, int64_t& frames,
                               const char*& reason) {
    std::FILE* handle = path ? std::fopen(path, "rb") : nullptr;
    if (!handle) {
        reason = "music file cannot be opened";
        return nullptr;
    }
    VorbisStream* stream = new (std::nothrow) VorbisStream;
    if (!stream) {
        std::fclose(handle);
        reason = "out of memory";
        return nullptr;
    }
    const ov_callbacks callbacks{readFileSource, seekFileSource, closeFileSource, tellFileSource};
    const int opened = ov_open_callbacks(handle, &stream->file, nullptr, 0, callbacks);
    if (opened != 0) {
        // When opening fails, libvorbisfile leaves the file to the caller. After a successful
        // open, ov_clear closes it through closeFileSource, and a second fclose would be wrong.
        std::fclose(handle);
        delete stream;
        reason = openReason(opened);
        return nullptr;
    }
    reason = checkLayout(stream->file, channels, rate);
    // Looping and restarting both seek, and the total length is only known for a seekable file.
    if (!*reason && !ov_seekable(&stream->file)) reason = "music file cannot be searched (not a regular file)";
    frames = *reason ? 0 : ov_pcm_total(&stream->file, -1);
    if (!*reason && frames <= 0) reason = "Vorbis stream has no samples";
    if (*reason) {
        closeVorbisStream(stream);
        return nullptr;
    }
    stream->channels = channels;
    return stream;
}

int64_t readVorbisStream(VorbisStream* stream, float* out, int64_t frameCount) {
    float** pcm = nullptr;
    int section = 0;
    // At most 4096 frames come back per call, so a short count does not mean the end; only 0 does.
    const long want = frameCount < 4096 ? static_cast<long>(frameCount) : 4096;
    // Holes are skipped, so damaged pages cost some music but do not stop it.
    long got = ov_read_float(&stream->file, &pcm, want, &section);
    while (got == OV_HOLE) got = ov_read_float(&stream->file, &pcm, want, &section);
    if (got < 0) return -1;
    // Writes two floats a frame whatever the source, so `out` needs room for 2 × frameCount
    // floats.
    interleave(pcm, stream->channels, got, out, 2);
    return got;
}

bool seekVorbisStream(VorbisStream* stream, int64_t frame) { return ov_pcm_seek(&stream->file, frame) == 0; }

void closeVorbisStream(VorbisStream* stream) {
    if (!stream) return;
    ov_clear(&stream->file);
    delete stream;
}

}  // namespace kst
