/*
 * Checks how resource names become file paths, how parsed JSON documents are shared, and what a
 * failed load reports. A name is refused if it could lead out of the loader's folder; otherwise it
 * maps to one file, whose document is cached and handed out as a shared pointer. unloadUnused()
 * drops the documents that nobody outside the cache holds, so the pointers a test keeps decide
 * what goes. Failures return null and describe themselves through the optional error string.
 */
#include "platform/storage/ResourceLoader.h"

#include "TempFolder.h"

#include <thread>

using platform::ResourceLoader;
using ::testing::HasSubstr;

namespace {

class ResourceLoaderTest : public TempFolder {
protected:
    void SetUp() override {
        // Must come first: it sets root() and empties the folder, and the files below are written
        // under that path.
        TempFolder::SetUp();
        writeText(root() / "levels" / "level_7.json", R"({"name": "Level 7", "pieces": [1, 2, 3]})");
        writeText(root() / "levels" / "level_8.json", R"({"name": "Level 8"})");
        writeText(root() / "levels" / "level_9.json", "{\"name\": \"Level 9\",\n \"pieces\": [1, 2,]}");
    }
};

TEST_F(ResourceLoaderTest, ResourcePathsMapToFilesUnderTheAssetsFolder) {
    ResourceLoader loader(root());
    // Names are lower-cased, spaces become underscores, hyphens stay and ".json" is added. The
    // mapping does not need the file: level_50.json is never written.
    const std::pair<const char*, const char*> cases[] = {
        {"Levels/Level 7", "levels/level_7.json"},
        {"Levels/Level 50", "levels/level_50.json"},
        {"UI/Main Menu/Big-Button", "ui/main_menu/big-button.json"},
        {"Settings", "settings.json"},
    };
    for (const auto& [resource, file] : cases) EXPECT_EQ(loader.fileFor(resource), root() / file) << resource;
}

TEST_F(ResourceLoaderTest, PathsThatCouldLeaveTheAssetsFolderAreRejected) {
    ResourceLoader loader(root() / "levels");
    // The names are std::string so that one can carry a zero byte; its length of 10 keeps the "/x"
    // behind the zero.
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"..", ".."},
        {"Levels/../../level_7", ".."},
        {"./Level 7", "."},
        {"Levels//Level 7", "empty segment"},
        {"Levels/", "empty segment"},
        {"Levels\\..\\Level 7", "backslash"},
        {"Levels/Level 7.json", "'.'"},
        {"C:/Levels/Level 7", "':'"},
        {"Levels/L\xc3\xa9vel 7", "character"},
        {std::string("level_7\0/x", 10), "\\x00"},
        {"Levels/" + std::string(200, 'a'), "longer than"},
    };
    for (const auto& [resource, problem] : cases) {
        SCOPED_TRACE(resource);
        std::string error;
        EXPECT_EQ(loader.loadJson(resource, &error), nullptr);
        EXPECT_THAT(error, HasSubstr("not allowed"));
        EXPECT_THAT(error, HasSubstr(problem));
        // A refused name gives an empty path, so callers of fileFor can tell it from a real one.
        EXPECT_TRUE(loader.fileFor(resource).empty());
    }
}

TEST_F(ResourceLoaderTest, LoadedDocumentsAreSharedUntilUnloaded) {
    ResourceLoader loader(root());
    std::string error;
    auto seven = loader.loadJson("Levels/Level 7", &error);
    ASSERT_NE(seven, nullptr) << error;
    EXPECT_EQ((*seven)["pieces"].size(), 3u);
    EXPECT_EQ(loader.loadJson("Levels/Level 7", &error), seven);
    EXPECT_EQ(loader.loadJson("levels/level_7", &error), seven); // same file, same document
    ASSERT_NE(loader.loadJson("Levels/Level 8", &error), nullptr);

    EXPECT_EQ(loader.unloadUnused(), 1u); // Level 8: nobody holds it
    EXPECT_EQ(loader.cachedCount(), 1u);
    EXPECT_EQ(loader.unloadUnused(), 0u);

    // A weak pointer watches the document without counting as a holder, so it does not keep the
    // cache from dropping it.
    std::weak_ptr<const nlohmann::json> watch = seven;
    seven.reset();
    EXPECT_EQ(loader.unloadUnused(), 1u);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(loader.cachedCount(), 0u);
}

TEST_F(ResourceLoaderTest, MissingAndBrokenFilesNameTheFile) {
    ResourceLoader loader(root());
    std::string error;

    EXPECT_EQ(loader.loadJson("Levels/Level 51", &error), nullptr);
    EXPECT_THAT(error, HasSubstr("Levels/Level 51"));
    EXPECT_THAT(error, HasSubstr((root() / "levels" / "level_51.json").string()));

    // Cleared so that text from the previous failure cannot satisfy the next checks.
    error.clear();
    EXPECT_EQ(loader.loadJson("Levels/Level 9", &error), nullptr);
    EXPECT_THAT(error, HasSubstr((root() / "levels" / "level_9.json").string()));
    EXPECT_THAT(error, HasSubstr("line 2"));

    // The parser reports a number beyond the double range with another exception than a syntax error.
    writeText(root() / "levels" / "level_10.json", R"({"field": {"width": 1e400}})");
    error.clear();
    EXPECT_EQ(loader.loadJson("Levels/Level 10", &error), nullptr);
    EXPECT_THAT(error, HasSubstr((root() / "levels" / "level_10.json").string()));
    EXPECT_THAT(error, HasSubstr("1e400"));
    // None of the failed loads left an entry behind.
    EXPECT_EQ(loader.cachedCount(), 0u);
}

TEST_F(ResourceLoaderTest, LoadsFromManyThreadsShareOneDocument) {
    ResourceLoader loader(root());
    // Sized before the threads start: each one keeps a reference to its element, which a growing
    // vector would invalidate.
    std::vector<std::shared_ptr<const nlohmann::json>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&loader, &result] { result = loader.loadJson("Levels/Level 7", nullptr); });
    std::thread unloader([&loader] {
        for (int i = 0; i < 100; ++i) loader.unloadUnused();
    });
    // The results may be read only after these joins, since the threads write them without a lock.
    for (auto& t : threads) t.join();
    unloader.join();

    // The first document to reach the cache is held from then on, so unloading never drops it and
    // every later load, racing or not, gets that same one.
    ASSERT_NE(results[0], nullptr);
    for (const auto& result : results) EXPECT_EQ(result, results[0]);
    EXPECT_EQ(loader.unloadUnused(), 0u);
    EXPECT_EQ(loader.loadJson("Levels/Level 7", nullptr), results[0]);
}

} // namespace
