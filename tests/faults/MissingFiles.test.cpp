// Every layout, sound and (a sample of the) pictures of the makeup screen taken away in turn:
// the real host walks the screen from a copy of the resources with that one file missing and
// must play on to the end of the walk, back on the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> listedFiles(const std::string& extension) {
    std::ifstream in(std::string(VG_FAULTS_DIR) + "/makeup_files.txt");
    std::vector<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (fs::path(line).extension() == extension) files.push_back(line);
    }
    return files;
}

std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

class MissingFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* res = std::getenv("VG_RES_DIR");
        ASSERT_TRUE(res) << "VG_RES_DIR is not set";
        root_ = fs::temp_directory_path() / ("vg_missing_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(res, root_ / "res", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    /// Runs the walk with the resource tree as it stands; the host's exit status.
    int walk() {
        fs::path out = root_ / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        std::string command = std::string("'") + VG_HOST_EXE + "' --headless --script '" +
                              VG_FAULTS_DIR + "/makeup_walk.script' --res '" +
                              (root_ / "res").string() + "' --out '" + out.string() +
                              "' --data-dir '" + (out / "data").string() + "' > '" +
                              (out / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    /// Takes every `stride`-th file of the list away in turn and walks the screen.
    void walkWithEachMissing(const std::vector<std::string>& files, size_t stride) {
        ASSERT_FALSE(files.empty());
        ASSERT_EQ(walk(), 0) << "the walk fails with every file there:\n"
                             << tail((root_ / "out/run.log").string());
        for (size_t i = 0; i < files.size(); i += stride) {
            fs::path file = root_ / "res" / files[i], away = file.string() + ".away";
            ASSERT_TRUE(fs::exists(file)) << files[i] << " is listed but not in the resources";
            fs::rename(file, away);
            int status = walk();
            fs::rename(away, file);
            EXPECT_EQ(status, 0) << "without " << files[i] << ":\n"
                                 << tail((root_ / "out/run.log").string());
        }
    }

    fs::path root_;
};

TEST_F(MissingFiles, EachLayout) {
    walkWithEachMissing(listedFiles(".csb"), 1);
}

TEST_F(MissingFiles, EachSound) {
    walkWithEachMissing(listedFiles(".mp3"), 1);
}

// Every third picture keeps the run near a minute; VG_FAULTS_EVERY_PICTURE=1 takes them all.
TEST_F(MissingFiles, PicturesInTurn) {
    size_t stride = std::getenv("VG_FAULTS_EVERY_PICTURE") ? 1 : 3;
    walkWithEachMissing(listedFiles(".png"), stride);
}

}  // namespace
