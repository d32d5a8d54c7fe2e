// SPDX-License-Identifier: GPL-3.0-or-later
// A machine with no audio device: the sound opens to nothing, and every
// call after that is silence rather than an error that stops the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "base/seam/platform.h"
#include "media/embedded.h"
#include "platform/sdl/sdl_audio.h"

namespace kv {
namespace {

TEST(SdlNoDevice, NothingOpensAndEveryCallIsSilence) {
    // A driver that does not exist stands for a machine without sound.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const std::string tune = std::string(KORVANE_DATA_DIR) + "/stage1.mid";
    const EmbeddedSound* s = FindEmbeddedSound(1003);
    ASSERT_NE(s, nullptr);
    SdlAudio a;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(a.Open());
        EXPECT_FALSE(a.IsOpen());
        EXPECT_EQ(a.StartMusic(tune), MusicResult::PortBusy);
        a.StopMusic();   // nothing plays: nothing to stop
        a.PlayWave(s->data, s->size);
        a.Close();
    }
    // With a device there again, the next Open finds it.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(a.StartMusic(tune), MusicResult::Playing);
    a.Close();
}

TEST(SdlNoDevice, AlsaWithoutItsCardKeepsTheTerminalQuiet) {
    // The default device names a card the machine does not have: ALSA's own
    // error lines about it must not reach stderr.
    const std::string conf = testing::TempDir() + "/no-card.conf";
    {
        std::ofstream out(conf);
        out << "pcm.!default { type hw card nosuchcard }\nctl.!default { type hw card nosuchcard }\n";
    }
    SDL_setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
    SdlAudio a;
    testing::internal::CaptureStderr();
    const bool opened = a.Open();
    a.Close();
    const std::string err = testing::internal::GetCapturedStderr();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

} // namespace
} // namespace kv
