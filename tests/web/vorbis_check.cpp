// libvorbis as the web build compiles it, held against the system's on the test sounds. The
// web build (under node) writes each file's decoded samples to DIR; the native build, linked
// with the system's libvorbisfile, decodes the same files and compares: the same number of
// samples, each within one 16-bit step (the two may round the last bit of a float apart).
//   vorbis_check write DIR FILE...
//   vorbis_check compare DIR FILE...
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool decode(const char* path, std::vector<float>& samples) {
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0) return false;
    const int channels = ov_info(&file, -1)->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got <= 0) break;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

std::string dumpPath(const char* dir, const char* file) {
    const char* slash = std::strrchr(file, '/');
    return std::string(dir) + "/" + (slash ? slash + 1 : file) + ".f32";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "compare") != 0)) {
        std::fprintf(stderr, "usage: vorbis_check write|compare DIR FILE...\n");
        return 2;
    }
    const bool writing = std::strcmp(argv[1], "write") == 0;
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        std::vector<float> samples;
        if (!decode(argv[i], samples)) {
            std::printf("%s: not decoded\n", argv[i]);
            ++failures;
            continue;
        }
        const std::string dump = dumpPath(argv[2], argv[i]);
        std::FILE* f = std::fopen(dump.c_str(), writing ? "wb" : "rb");
        if (!f) {
            std::printf("%s: cannot open %s\n", argv[i], dump.c_str());
            ++failures;
            continue;
        }
        if (writing) {
            std::fwrite(samples.data(), sizeof(float), samples.size(), f);
            std::fclose(f);
            continue;
        }
        std::vector<float> other(samples.size() + 1);
        const size_t read = std::fread(other.data(), sizeof(float), other.size(), f);
        std::fclose(f);
        double worst = 0;
        for (size_t s = 0; s < samples.size() && s < read; ++s)
            worst = std::fmax(worst, std::fabs(samples[s] - other[s]));
        const bool same = read == samples.size() && worst <= 1.0 / 32768;
        std::printf("%s: %zu samples here, %zu from the web build, largest difference %.3g%s\n", argv[i],
                    samples.size(), read, worst, same ? "" : " (FAILS)");
        failures += same ? 0 : 1;
    }
    return failures ? 1 : 0;
}
