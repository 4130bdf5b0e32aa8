// Reading sound files: each WAV sample format, OGG Vorbis, and clear refusals of broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SignalStats.h"
#include "engine/audio/WavFile.h"

namespace zv {
namespace {

// A WAV file built byte by byte: `format` 1 PCM / 3 float / 0xFFFE extensible (sub-format `sub`).
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data,
                         uint16_t sub = 1) {
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    // Low byte first, as WAV stores numbers. The wide parameter takes computed values such as the
    // block size; only the low 16 bits are written.
    auto u16 = [&](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Low half first, so 0x12345678 is written as 78 56 34 12.
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bool ext = format == 0xFFFE;
    // The extensible layout adds 24 bytes to the plain 16: a two-byte length and the 22 bytes it
    // announces.
    uint32_t fmtSize = ext ? 40 : 16;
    tag("RIFF");
    // The RIFF size counts what follows this field: "WAVE", two chunk headers of 8 bytes, the
    // format body and the data. Four data bytes in a plain format give 4 + 8 + 16 + 8 + 4 = 40;
    // the LIST chunk is added further down.
    u32(4 + 8 + fmtSize + 8 + static_cast<uint32_t>(data.size()));
    tag("WAVE");
    tag("LIST");  // an unrelated chunk first, as many editors write
    u32(3);
    // The chunk declares 3 bytes but takes up 4, since RIFF chunks start at even offsets. A reader
    // that skips only the declared size lands one byte early and misses "fmt ".
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    // Adds the LIST chunk to the RIFF size: 8 bytes of header, 3 of content, 1 of padding, so 40
    // becomes 52. Only the low byte is changed, with no carry, so it must be below 244 beforehand.
    b[4] += 12;
    tag("fmt ");
    u32(fmtSize);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8u);
    u16(bits);
    if (ext) {
        u16(22);
        u16(bits);
        u32(0);
        // The sub-format code fills the first two bytes of a 16-byte identifier. The other 14 stay
        // zero, so the extensible row passes only while the decoder does not check them.
        u16(sub);
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Copies the floats in the machine's own byte order, which matches the WAV layout only on a
// little-endian host.
std::vector<uint8_t> floats(std::initializer_list<float> v) {
    std::vector<uint8_t> out(v.size() * 4);
    std::memcpy(out.data(), std::data(v), out.size());
    return out;
}

TEST(AudioClipTest, ReadsEachWavSampleFormat) {
    // Expected values are on the 16-bit scale. Unsigned 8-bit is centred on 128, so 255 gives (255
    // - 128) * 256 = 32512 and 0 gives -32768. The 24-bit sample 0x400000 keeps its upper 16 bits,
    // 0x4000 = 16384. Float 2.0 is out of range and is clamped to 32767.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        int channels;
        std::vector<int16_t> samples;
    } rows[] = {
        {"8-bit unsigned", wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 32512, -32768}},
        {"16-bit", wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {16384, -16384}},
        {"24-bit", wav(1, 1, 48000, 24, {0x00, 0x00, 0x40}), 1, {16384}},
        {"32-bit float", wav(3, 1, 48000, 32, floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
        {"extensible float", wav(0xFFFE, 1, 48000, 32, floats({-0.5f}), 3), 1, {-16384}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        auto clip = AudioClip::decode(r.name, r.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), r.channels);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(clip->pcm().samples.size(), r.samples.size());
        for (size_t i = 0; i < r.samples.size(); ++i) EXPECT_NEAR(clip->pcm().samples[i], r.samples[i], 1) << i;
    }
}

TEST(AudioClipTest, RefusesBrokenFilesWithTheReason) {
    // The six-channel row holds 2 data bytes, less than one 12-byte frame, yet the reason must
    // name the channel count; the header therefore has to be judged before the amount of data.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;
    } rows[] = {
        {"empty", {}, "neither a WAV nor an OGG"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an OGG"},
        {"RIFF but not WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
        {"no samples", wav(1, 1, 8000, 16, {}), "holds no samples"},
        {"six channels", wav(1, 6, 8000, 16, {0, 0}), "6 channels"},
        {"12-bit", wav(1, 1, 8000, 12, {0, 0}), "unsupported sample format"},
        {"compressed", wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
        {"silly rate", wav(1, 1, 10, 16, {0, 0}), "sample rate 10 Hz"},
        {"broken OGG", {'O', 'g', 'g', 'S', 0, 1, 2, 3}, "not a readable OGG"},
    };
    for (const auto& r : rows) {
        std::string error;
        EXPECT_FALSE(AudioClip::decode(r.name, r.file, error)) << r.name;
        EXPECT_NE(error.find(r.reason), std::string::npos) << r.name << ": " << error;
    }
}

TEST(AudioClipTest, TruncatedDataPlaysWhatItHas) {
    auto file = wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
    // The data chunk still declares 4 bytes but only 3 remain: the first sample is whole, the
    // second is dropped and the clip has one sample.
    file.resize(file.size() - 1);  // half a sample missing at the end
    std::string error;
    auto clip = AudioClip::decode("cut", file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), 1);
}

TEST(AudioClipTest, ReadsOggVorbis) {
    std::string error;
    auto clip = AudioClip::load(std::string(ZV_SOURCE_DIR) + "/tests/engine/audio/data/tone440.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    std::vector<float> f(clip->pcm().samples.begin(), clip->pcm().samples.end());
    // Brings the 16-bit samples to the -1..1 scale in which the peak is compared; the tolerance
    // leaves room for Vorbis being lossy.
    for (float& v : f) v /= 32768.0f;
    EXPECT_NEAR(SignalStats::level(f, 1).peak, 0.5f, 0.03f);  // written at half scale
}

TEST(AudioClipTest, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(AudioClip::load("/no/such/file.wav", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(AudioClipTest, SamplesMadeInCodeKeepTheirShape) {
    std::string error;
    auto clip = AudioClip::fromSamples("made", std::vector<float>(44100 * 2, 0.0f), 2, 44100, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // samples() counts frames, not single values: 88200 values in two channels are 44100 frames,
    // one second at this rate.
    EXPECT_EQ(clip->samples(), 44100);
    // Three values in two channels would be one and a half frames.
    EXPECT_FALSE(AudioClip::fromSamples("odd", std::vector<float>(3, 0.0f), 2, 44100, error));
    EXPECT_NE(error.find("whole number of frames"), std::string::npos);
    EXPECT_FALSE(AudioClip::fromSamples("surround", {0.0f}, 6, 44100, error));
}

TEST(AudioClipTest, WrittenWavReadsBack) {
    std::vector<float> in = {0.0f, 0.25f, -0.5f, 1.0f, -1.0f, 3.0f};
    PcmData out;
    std::string error;
    ASSERT_TRUE(WavFile::decode(WavFile::encode16(in, 2, 22050), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.frequency, 22050);
    // Full scale is 32767 in both directions, so -1.0 becomes -32767 and 0.25 becomes 8191.75,
    // which the tolerance of 1 lets round either way.
    const int16_t expected[] = {0, 8192, -16384, 32767, -32767, 32767};  // out of range is clamped
    ASSERT_EQ(out.samples.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(out.samples[i], expected[i], 1) << i;
}


// Music-sized files: past the size at which a WAV is decoded on a worker.
class LargeClipTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(dir_);
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    /// 16-bit stereo samples of a little over the background size, none of them alike.
    static std::vector<uint8_t> noise() {
        // The extra 4096 bytes push the file past the threshold whatever its value, so load takes
        // the worker path.
        std::vector<uint8_t> d(AudioClip::kBackgroundDecodeBytes + 4096);
        uint32_t x = 12345;
        // A generator with a fixed seed: each call returns the same bytes, so a failure repeats.
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        for (auto& b : d) b = static_cast<uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
        return d;
    }
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("zv-clip-" + std::to_string(::getpid()));
};

TEST_F(LargeClipTest, DecodedOnAWorkerToTheSameSamples) {
    const auto file = wav(1, 2, 48000, 16, noise());
    std::string error;
    // Decoding the same bytes from memory gives the reference for the worker's result.
    auto expected = AudioClip::decode("music", file, error);
    ASSERT_TRUE(expected) << error;
    auto clip = AudioClip::load(write("music.wav", file), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "music.wav");
    EXPECT_EQ(clip->channels(), 2);  // waits for the worker
    // Holds only because channels() above has already waited; straight after load the worker may
    // still be busy.
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->pcm().samples, expected->pcm().samples);
}

TEST_F(LargeClipTest, BadHeadersAreRefusedWhenLoaded) {
    // A header the worker would trip over is refused at once, with the reason a small file gets; a
    // header beyond the first bytes checked is read the plain way.
    std::vector<uint8_t> lateFormat = wav(1, 1, 22050, 16, noise());
    // Goes in at offset 12, right behind "WAVE". The size bytes 00 00 02 00 read low byte first as
    // 0x20000 = 131072, the amount of filler the next line inserts behind this 8-byte header. "fmt
    // " then starts at 12 + 8 + 131072 + 12 = 131104.
    lateFormat.insert(lateFormat.begin() + 12, {'J', 'U', 'N', 'K', 0x00, 0x00, 0x02, 0x00});  // 128 KiB chunk
    lateFormat.insert(lateFormat.begin() + 20, 128u << 10, 0);
    // The insertions made the file longer, so the RIFF size is computed anew as everything after
    // its first 8 bytes and written over bytes 4 to 7, low byte first.
    const auto riff = static_cast<uint32_t>(lateFormat.size() - 8);
    for (int i = 0; i < 4; ++i) lateFormat[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;  // empty: loads
    } rows[] = {
        {"six channels", wav(1, 6, 48000, 16, noise()), "6 channels"},
        {"12-bit", wav(1, 1, 48000, 12, noise()), "unsupported sample format"},
        {"silly rate", wav(1, 1, 10, 16, noise()), "sample rate 10 Hz"},
        {"format past the first bytes", lateFormat, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        auto clip = AudioClip::load(write("bad.wav", r.file), error);
        if (*r.reason) {
            EXPECT_FALSE(clip);
            EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        } else {
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(clip->frequency(), 22050);
            // Mono 16-bit samples take 2 bytes each, so half the byte count shows that the whole
            // data chunk was read.
            EXPECT_EQ(clip->samples(), static_cast<int64_t>(noise().size() / 2));
        }
    }
}

}  // namespace
}  // namespace zv
