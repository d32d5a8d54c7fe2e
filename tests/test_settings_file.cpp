// SPDX-License-Identifier: GPL-3.0-or-later
// kavrin.ini: the line's format, reading damaged files, where it lives,
// writing it safely, and what start-up and exit make of it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "base/menu.h"
#include "base/world.h"
#include "game/score.h"
#include "platform/headless/headless.h"
#include "shell/desktop_choices.h"
#include "shell/settings_file.h"
#include "shell/shell.h"

namespace fs = std::filesystem;
using namespace kv;

namespace {

} // namespace
namespace kv {
void PrintTo(const SettingsRecord& r, std::ostream* os) { *os << FormatSettingsLine(r); }
} // namespace kv
namespace {

constexpr const char* kFresh = "1740,1800,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0\r\n";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Spit(const fs::path& p, const std::string& text) {
    std::ofstream o(p, std::ios::binary);
    o << text;
}

fs::path TempFolder(const char* tag) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / (std::string("korvane-") + tag + "-" + std::to_string(getpid()) + "-" +
                                              std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

// The headless platform keeping a settings file, with a window that stays where it is put.
class FilePlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool KeepsSettingsFile() override { return true; }
    void MoveWindow(ScreenPoint p) override { at = p; }
    std::optional<ScreenPoint> WindowPosition() override { return at; }
    ScreenPoint at;
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TempFolder("ini");
        ResetProgramState();
        plat = std::make_unique<FilePlatform>(folder.string());
        SetPlatform(plat.get());
    }
    void TearDown() override {
        SetPlatform(nullptr);
        plat.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Start(const std::string* ini = nullptr) {
        if (ini) Spit(folder / "kavrin.ini", *ini);
        StartUp(1);
    }
    std::string Exit() {
        ShutDown();
        return Slurp(folder / "kavrin.ini");
    }
    fs::path folder;
    std::unique_ptr<FilePlatform> plat;
};

} // namespace

TEST(SettingsLine, DesignedValuesAndRoundTrip) {
    EXPECT_EQ(FormatSettingsLine(SettingsRecord{}), kFresh);
    EXPECT_EQ(ParseSettingsLine(kFresh), SettingsRecord{});
    const char* lines[] = {
        "-1500,-300,0,1,0,1,0,1,0,1,5,123456789,2147483647,0,0,4,2,1\r\n",
        "1740,1800,1,1,1,1,1,1,19,0,0,-5,7,9,3,1,1,0\r\n",
    };
    for (const char* l : lines) EXPECT_EQ(FormatSettingsLine(ParseSettingsLine(l)), l);
}

TEST(SettingsLine, EveryUnreadableValueKeepsItsDesignedValue) {
    struct Case { const char* text; SettingsRecord want; };
    SettingsRecord d;
    auto with = [&](auto f) { SettingsRecord r = d; f(r); return r; };
    const Case cases[] = {
        {"", d},
        {"garbage", d},
        {"\r\n\r\n", d},
        // A short line: what is there is read, the rest stays designed.
        {"100,200,0\r\n", with([](SettingsRecord& r) { r.Left = 100; r.Top = 200; r.spflgEt = 0; })},
        // Values that cannot be read into their fields, one field at a time.
        {"x,1800,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0", d},
        {"1740,,0,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0", with([](SettingsRecord& r) { r.spflgEt = 0; })},
        {"0x10,1e999,2,-1,1,1,1,1,20,0,6,0,0,0,3,2,1,7", d},
        {"1740,1800,1,1,1,1,1,1,19,0,0,99999999999,12,0,40000,2,1,0",
         with([](SettingsRecord& r) { r.HiScoreNormal = 12; })},
        {"1740,1800,1,1,1,1,1,1,-1,3,0,0,0,nan,3,2,1,0", d},
        // Fractions are rounded as a whole-number field takes them; spaces and line breaks are separators.
        {" 1740.5 , 1801.5 ,1,1,1,1,1,1, 0.4\r\n0,2,0,0,0,3,2,1,0",
         with([](SettingsRecord& r) { r.Left = 1740; r.Top = 1802; r.scrStars = 0; r.DigestStage = 2; })},
        // More than eighteen values: the rest is not ours.
        {"1,2,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,1,5,5,5", with([](SettingsRecord& r) { r.Left = 1; r.Top = 2; r.flgJoystick = 1; })},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSettingsLine(c.text), c.want) << c.text;
}

TEST_F(SettingsFileTest, FreshStartAndExitWritesTheDesignedLine) {
    Start();
    EXPECT_EQ(Exit(), kFresh);
    EXPECT_TRUE(plat->Quitting());
    // Only the line and the view file: no temporary left behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_TRUE(e.path().filename() == "kavrin.ini" || e.path().filename() == kViewFileName) << e.path();
    }
    EXPECT_EQ(files, 2);
}

TEST_F(SettingsFileTest, StartUpReadsTheLineAndExitWritesWhatChanged) {
    std::string ini = "-150,-45,0,1,0,1,0,1,7,1,4,11,22,33,1,4,2,1\r\n";
    Start(&ini);
    EXPECT_EQ(plat->at, (ScreenPoint{-10, -3}));   // 15 twips to the pixel
    const Settings& s = settings;
    EXPECT_EQ(s.spflgEt, 0); EXPECT_EQ(s.spflgMt, 1); EXPECT_EQ(s.spflgBm, 0); EXPECT_EQ(s.spflgEn, 1);
    EXPECT_EQ(s.dsflgDots, 0); EXPECT_EQ(s.dsflgStar, 1); EXPECT_EQ(s.scrStars, 7);
    EXPECT_EQ(s.flgDigest, 1); EXPECT_EQ(s.DigestStage, 4);
    EXPECT_EQ(s.HiScoreEasy, 11); EXPECT_EQ(s.HiScoreNormal, 22); EXPECT_EQ(s.HiScoreHard, 33);
    EXPECT_EQ(s.flgJoystick, 1);
    // Unchanged, the line goes back out as it came in (negative place included).
    std::string same = Exit();
    EXPECT_EQ(same, ini);

    // A second run: the window moved, the options changed, a high score raised.
    ResetProgramState();
    plat = std::make_unique<FilePlatform>(folder.string());
    SetPlatform(plat.get());
    Start();
    plat->at = {2, 40};
    MenuCommand(Mnu::Easy);
    MenuCommand(Mnu::Auto);
    MenuCommand(Mnu::Music);
    settings.HiScoreEasy = 987654;
    EXPECT_EQ(Exit(), "30,600,0,1,0,1,0,1,7,1,4,987654,22,33,0,1,1,1\r\n");
}

// Each plain setting alone off its designed value: start-up puts it into its
// own field of the settings and no other, and exit writes it back in its place.
TEST_F(SettingsFileTest, EachSettingGoesToItsOwnFieldAndBack) {
    struct Field {
        int place;   // 0-based in the line
        int16_t Settings::*member;
        int16_t designed, other;
    };
    const Field fields[] = {
        {2, &Settings::spflgEt, 1, 0},   {3, &Settings::spflgMt, 1, 0},   {4, &Settings::spflgBm, 1, 0},
        {5, &Settings::spflgEn, 1, 0},   {6, &Settings::dsflgDots, 1, 0}, {7, &Settings::dsflgStar, 1, 0},
        {8, &Settings::scrStars, 19, 7}, {9, &Settings::flgDigest, 0, 1}, {10, &Settings::DigestStage, 0, 3},
        {17, &Settings::flgJoystick, 0, 1},
    };
    for (const Field& changed : fields) {
        std::vector<std::string> values;
        std::stringstream fresh(std::string(kFresh, std::strlen(kFresh) - 2));
        for (std::string v; std::getline(fresh, v, ',');) values.push_back(v);
        values[static_cast<size_t>(changed.place)] = std::to_string(changed.other);
        std::string ini;
        for (const std::string& v : values) ini += (ini.empty() ? "" : ",") + v;
        ini += "\r\n";

        SetUp();
        Start(&ini);
        for (const Field& f : fields)
            EXPECT_EQ(settings.*f.member, &f == &changed ? f.other : f.designed) << ini << " field " << f.place;
        EXPECT_EQ(Exit(), ini);
        TearDown();
    }
}

TEST_F(SettingsFileTest, DifficultyShotModeAndAudioFields) {
    struct Case { int audio, difficulty, shot; bool music, sound; Mnu level; const char* letter; Mnu mode; const char* modeLetter; };
    const Case cases[] = {
        {0, 1, 1, false, false, Mnu::Easy, "E", Mnu::Auto, "A"},
        {1, 2, 2, true, false, Mnu::Normal, "N", Mnu::Manual, "M"},
        {2, 4, 0, false, true, Mnu::Hard, "H", Mnu::Manual, "M"},
        {3, 0, 5, true, true, Mnu::Normal, "N", Mnu::Manual, "M"},
        {3, 3, 1, true, true, Mnu::Normal, "N", Mnu::Auto, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.audio << "," << c.difficulty << "," << c.shot);
        ResetProgramState();
        std::string ini = "1740,1800,1,1,1,1,1,1,19,0,0,0,0,0," + std::to_string(c.audio) + "," +
                          std::to_string(c.difficulty) + "," + std::to_string(c.shot) + ",0\r\n";
        Start(&ini);
        EXPECT_EQ(Checked(Mnu::Music), c.music);
        EXPECT_EQ(Checked(Mnu::Sound), c.sound);
        EXPECT_EQ(world.SoundOn, c.sound ? -1 : 0);
        for (Mnu m : {Mnu::Easy, Mnu::Normal, Mnu::Hard}) EXPECT_EQ(Checked(m), m == c.level);
        EXPECT_EQ(scoreLine.lblLevel, c.letter);
        EXPECT_EQ(Checked(Mnu::Auto), c.mode == Mnu::Auto);
        EXPECT_EQ(Checked(Mnu::Manual), c.mode == Mnu::Manual);
        EXPECT_EQ(scoreLine.lblShotmode, c.modeLetter);
    }
}

TEST_F(SettingsFileTest, StartUpRunsInOrderAndExitClosesEverything) {
    Start();
    ASSERT_FALSE(plat->mci.empty());
    EXPECT_EQ(plat->mci.front(), "open sequencer");
    EXPECT_TRUE(plat->boxes.empty());   // the headless display has 256 colours
    ShutDown();
    ASSERT_GE(plat->mci.size(), 2u);
    EXPECT_EQ(plat->mci.back(), "close sequencer");
    EXPECT_EQ(plat->mci[plat->mci.size() - 2].rfind("stop ", 0), 0u);
    EXPECT_EQ(plat->helpCloses, 1);
    // Only once, however many ways the program is told to end.
    ShutDown();
    EXPECT_EQ(plat->helpCloses, 1);
}

TEST_F(SettingsFileTest, ViewZoomIsRememberedBesideTheLine) {
    Start();
    EXPECT_TRUE(Checked(Mnu::Zoom1));
    MenuCommand(Mnu::Zoom3);
    EXPECT_EQ(Exit(), kFresh);   // the eighteen fields stay as they are
    EXPECT_EQ(Slurp(folder / kViewFileName), "zoom=3\r\nfullscreen=0\r\n");
    EXPECT_EQ(ReadViewZoom(folder.string()), 3);
    // Fit to the screen and fullscreen come back as they were left.
    Start();
    MenuCommand(Mnu::ZoomFit);
    MenuCommand(Mnu::FullScreen);
    Exit();
    EXPECT_EQ(Slurp(folder / kViewFileName), "zoom=fit\r\nfullscreen=1\r\n");
    ResetMenus();
    Start();
    EXPECT_TRUE(Checked(Mnu::ZoomFit));
    EXPECT_FALSE(Checked(Mnu::Zoom1));
    EXPECT_TRUE(Checked(Mnu::FullScreen));
    for (const char* bad : {"zoom=7\r\n", "zoom=22", "", "3"}) {
        Spit(folder / kViewFileName, bad);
        EXPECT_EQ(ReadViewZoom(folder.string()), 1) << bad;
    }
}

TEST_F(SettingsFileTest, ViewFileKeepsEveryOtherLineWhenOneIsSet) {
    // Comments, blank and unknown lines stay where they were, and so does a
    // long file's tail (one past the old 4096-byte read).
    const std::string tail = "long=" + std::string(5000, 'v') + "\r\n";
    Spit(folder / kViewFileName, "# mine\r\nzoom=2\r\nsome=thing\r\n\r\nnot a setting\r\n" + tail);
    EXPECT_EQ(ReadViewValue(folder.string(), "some"), "thing");
    EXPECT_EQ(ReadViewValue(folder.string(), "missing"), "");
    ASSERT_TRUE(WriteViewValue(folder.string(), "zoom", "3"));
    ASSERT_TRUE(WriteViewValue(folder.string(), "added", "x=y"));
    EXPECT_EQ(Slurp(folder / kViewFileName), "# mine\r\nzoom=3\r\nsome=thing\r\n\r\nnot a setting\r\n" + tail + "added=x=y\r\n");
    EXPECT_EQ(ReadViewValue(folder.string(), "long").size(), 5000u);
    // A file too large to be ours is neither read nor rewritten from a part of it.
    const std::string huge(300 * 1024, 'h');
    Spit(folder / kViewFileName, "zoom=2\r\n" + huge);
    EXPECT_FALSE(WriteViewValue(folder.string(), "zoom", "3"));
    EXPECT_EQ(Slurp(folder / kViewFileName), "zoom=2\r\n" + huge);
    Spit(folder / kViewFileName, "zoom=3\r\nadded=x=y\r\n");
    EXPECT_EQ(ReadViewValue(folder.string(), "added"), "x=y");
    EXPECT_EQ(ReadViewZoom(folder.string()), 3);
}

TEST_F(SettingsFileTest, DesktopChoicesReadBackAndFallBackToTheirDefaults) {
    struct Case { const char* file; bool pause; int music, effects; };
    const Case cases[] = {
        {nullptr, true, 100, 100},   // no view file: on, full volume
        {"pause_when_inactive=0\r\nmusic_volume=45\r\neffects_volume=0\r\n", false, 45, 0},
        // Anything but "0" leaves the pause on; a volume off the steps or the range is full.
        {"pause_when_inactive=no\r\nmusic_volume=47\r\neffects_volume=-5\r\n", true, 100, 100},
        {"pause_when_inactive=1\r\nmusic_volume=105\r\neffects_volume=5x\r\n", true, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        std::error_code ec;
        fs::remove(folder / kViewFileName, ec);
        if (c.file) Spit(folder / kViewFileName, c.file);
        EXPECT_EQ(ReadPauseWhenInactive(folder.string()), c.pause);
        EXPECT_EQ(ReadVolume(folder.string(), kMusicVolumeKey), c.music);
        EXPECT_EQ(ReadVolume(folder.string(), kEffectsVolumeKey), c.effects);
    }
    // Saved beside what the file already holds, and read back as saved.
    Spit(folder / kViewFileName, "zoom=2\r\n");
    ASSERT_TRUE(SaveVolumes(folder.string(), 35, 0));
    ASSERT_TRUE(SavePauseWhenInactive(folder.string(), false));
    EXPECT_EQ(Slurp(folder / kViewFileName), "zoom=2\r\nmusic_volume=35\r\neffects_volume=0\r\npause_when_inactive=0\r\n");
    EXPECT_FALSE(ReadPauseWhenInactive(folder.string()));
    EXPECT_EQ(ReadVolume(folder.string(), kMusicVolumeKey), 35);
    EXPECT_EQ(ReadVolume(folder.string(), kEffectsVolumeKey), 0);
}

TEST(SettingsFolder, HeadlessRunnerKeepsNoFile) {
    fs::path folder = TempFolder("sim");
    ResetProgramState();
    Spit(folder / "kavrin.ini", "0,0,0,0,0,0,0,0,0,0,0,5,5,5,0,4,2,1\r\n");
    HeadlessPlatform plat(folder.string());
    SetPlatform(&plat);
    StartUp(1);
    // A player's settings never change a replay: the designed values.
    EXPECT_EQ(settings.scrStars, 19);
    EXPECT_TRUE(Checked(Mnu::Normal));
    ShutDown();
    EXPECT_EQ(Slurp(folder / "kavrin.ini"), "0,0,0,0,0,0,0,0,0,0,0,5,5,5,0,4,2,1\r\n");
    SetPlatform(nullptr);
    fs::remove_all(folder);
}

// The folder fallback seen by a user who cannot write the program folder.
// Run in a child: as root, the child becomes nobody, since root writes anywhere.
TEST(SettingsFolder, ReadOnlyProgramFolderFallsBackToXdgConfig) {
    fs::path program = TempFolder("ro");
    fs::path xdg = TempFolder("xdg");
    fs::path home = TempFolder("home");
    Spit(program / "kavrin.ini", "15,30,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0\r\n");   // shipped with the copy
    chmod(program.c_str(), 0555);
    chmod(xdg.c_str(), 0777);
    chmod(home.c_str(), 0777);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        std::string pf = program.string() + "/";
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
        if (SettingsFolderFor(pf) != xdg.string() + "/korvane/") _exit(11);
        // Nothing written yet: the copy shipped in the program folder is read.
        if (ReadSettingsFile(pf).Left != 15) _exit(12);
        SettingsRecord r;
        r.HiScoreHard = 4242;
        if (!WriteSettingsFile(pf, r)) _exit(13);
        if (Slurp(xdg / "korvane" / "kavrin.ini") != FormatSettingsLine(r)) _exit(14);
        if (ReadSettingsFile(pf).HiScoreHard != 4242) _exit(15);
        // Without XDG_CONFIG_HOME (or with a relative one): ~/.config/korvane/.
        setenv("XDG_CONFIG_HOME", "relative/dir", 1);
        setenv("HOME", home.c_str(), 1);
        if (SettingsFolderFor(pf) != home.string() + "/.config/korvane/") _exit(16);
        if (!WriteSettingsFile(pf, r)) _exit(17);
        if (!fs::exists(home / ".config" / "korvane" / "kavrin.ini")) _exit(18);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step that failed in the child";
    EXPECT_EQ(Slurp(program / "kavrin.ini"), "15,30,1,1,1,1,1,1,19,0,0,0,0,0,3,2,1,0\r\n");
    chmod(program.c_str(), 0755);
    for (const fs::path& p : {program, xdg, home}) fs::remove_all(p);
}

TEST(SettingsWrite, AFailedWriteLeavesTheOldFile) {
    fs::path folder = TempFolder("full");
    fs::path ini = folder / "kavrin.ini";
    Spit(ini, kFresh);
    // A write cut short (a full disk): the file size limit stops it after 10 bytes.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &small);
    SettingsRecord r;
    r.HiScoreEasy = 123456;
    bool ok = WriteSettingsFile(folder.string(), r);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Slurp(ini), kFresh);
    // A temporary left by a crash does not stand in the way of the next write.
    Spit(folder / "kavrin.ini.tmp1", "1,2,3");
    EXPECT_TRUE(WriteSettingsFile(folder.string(), r));
    EXPECT_EQ(Slurp(ini), FormatSettingsLine(r));
    int others = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp") != std::string::npos && e.path().filename() != "kavrin.ini.tmp1") ++others;
    EXPECT_EQ(others, 0);
    fs::remove_all(folder);
}
