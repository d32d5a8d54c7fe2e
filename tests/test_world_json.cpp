// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's --state dump: every setting the game keeps, under its own name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/program_state.h"
#include "base/world.h"
#include "platform/headless/world_json.h"
#include "support/fixture.h"

using namespace kv;
using kv::test::GameTest;

namespace {

class WorldJsonDump : public GameTest {};

TEST_F(WorldJsonDump, HoldsEverySettingWithItsValue) {
    Settings& s = settings;
    s.flgJoystick = 1; s.spflgEt = 1; s.spflgMt = 0; s.spflgBm = 1; s.spflgEn = 0;
    s.dsflgDots = 1; s.dsflgStar = 0; s.scrStars = 17; s.flgDigest = 1; s.DigestStage = 4;
    s.HiScoreEasy = 1111; s.HiScoreNormal = 2222; s.HiScoreHard = 3333;
    // Distinct, and wider than 16 bits where the field is: a swapped or narrowed one shows.
    s.JoyLeftX = 70001; s.JoyUpY = -12; s.JoyRightX = 65535; s.JoyDownY = 40961;
    programState.music.file = "stage\"3\".mid";   // dumped with the settings, where it always was
    const std::string json = WorldJson();
    const char* expected[] = {
        "\"flgJoystick\":1",    "\"spflgEt\":1",         "\"spflgMt\":0",        "\"spflgBm\":1",
        "\"spflgEn\":0",        "\"dsflgDots\":1",       "\"dsflgStar\":0",      "\"scrStars\":17",
        "\"flgDigest\":1",      "\"DigestStage\":4",     "\"HiScoreEasy\":1111", "\"HiScoreNormal\":2222",
        "\"HiScoreHard\":3333", "\"JoyLeftX\":70001",    "\"JoyUpY\":-12",       "\"JoyRightX\":65535",
        "\"JoyDownY\":40961",   "\"MusicFile\":\"stage\\\"3\\\".mid\"",
    };
    const size_t settingsAt = json.find("\"Settings\":{");
    ASSERT_NE(settingsAt, std::string::npos) << json;
    const std::string block = json.substr(settingsAt, json.find('}', settingsAt) - settingsAt);
    for (const char* e : expected) EXPECT_NE(block.find(e), std::string::npos) << e << " not in " << block;
}

TEST_F(WorldJsonDump, NestsEachFieldInItsRecord) {
    // The last record of each group, and the field after it, show where a
    // group or an array inside a record is closed.
    World& w = world;
    w.FpsFrames = 7;
    for (int k = 0; k < 8; ++k) w.Enemies[31].Work[k] = static_cast<int16_t>(k + 1);
    w.CurEnemy.Kind = 77;
    std::snprintf(w.SetnSlots[3].Text, sizeof w.SetnSlots[3].Text, "a\"b");
    w.SetnSlots[3].Count = 2;
    w.SetnSlots[3].Delay = 9;
    w.Lasers[7].TrailY[5] = -9;
    w.Lasers[7].X = 1.5f;
    w.FrameStatics.TitleY = 166;
    const std::string json = WorldJson();
    const char* expected[] = {
        "{\"FpsFrames\":7,\"SoundOn\":",
        "\"Enemies\":[{\"X\":",
        "\"Work\":[1,2,3,4,5,6,7,8]}],\"CurEnemy\":{\"X\":0,\"Y\":0,\"W\":0,\"H\":0,\"Life\":0,\"Kind\":77,\"Work\":[",
        "{\"Text\":\"a\\\"b\",\"Count\":2,\"Delay\":9}],\"BossSlot\":",
        ",-9],\"X\":1.5,\"Y\":0,\"VX\":0,\"VY\":0}],\"Bombs\":[{",
        "\"FrameStatics\":{\"HitRatio\":0,\"ShieldBonus\":0,\"ShotBonus\":0,\"TitleY\":166},\"Settings\":{",
    };
    for (const char* e : expected) EXPECT_NE(json.find(e), std::string::npos) << e;
    EXPECT_EQ(json.back(), '}');
}

} // namespace
