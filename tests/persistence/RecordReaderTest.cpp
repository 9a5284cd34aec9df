/*
 * Pins down how RecordReader sorts bad input into two kinds. A value of the right kind that is out
 * of bounds is brought into range and noted in repairs() while ok() stays true; a value of the
 * wrong kind is reported through problem(). Both table tests take one good record, replace a
 * single field and read the whole record through readAll. Messages are compared as exact text, so
 * new wording in RecordReader has to be matched here. Amounts and lists of records, which readAll
 * does not read, have their own cases at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/RecordReader.h"

namespace {
// A value read with the bounds the game's records use: levels 0 … 10000, a play time of at least
// 0 s, lists of at most 3 entries.
struct Fields {
    std::int32_t level = 0;
    float seconds = 0.0f;
    std::vector<std::int32_t> frames;
    std::vector<bool> unlocked;
};

// Reads all four fields without checking for trouble in between, so one call also shows whether a
// bad field disturbs the good ones. The limits given here reappear in the expected messages;
// float32 gets only a lower bound, and its message then names the largest float as the upper one.
Fields readAll(RecordReader& in) {
    Fields f;
    f.level = in.int32("level", 0, 10000);
    f.seconds = in.float32("seconds", 0.0f);
    f.frames = in.int32s("frames", 3, 0, 9);
    f.unlocked = in.bools("unlocked", 3);
    return f;
}

nlohmann::json goodRecord() {
    return {{"level", 4}, {"seconds", 12.5}, {"frames", {1, 2}}, {"unlocked", {true, false}}};
}
} // namespace

TEST(RecordReader, AValueOfTheRightKindOutOfBoundsIsRepairedAndTheOtherFieldsStillRead) {
    struct Case {
        const char* field;
        nlohmann::json stored;
        const char* repair;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a reader that went through double
    // would print a different number in the message.
    const Case cases[] = {
        {"level", -3, "level: -3 is outside 0 … 10000, set to 0"},
        {"level", 2147483647, "level: 2147483647 is outside 0 … 10000, set to 10000"},
        {"level", 9007199254740993LL, "level: 9007199254740993 is outside 0 … 10000, set to 10000"},
        {"seconds", -40.0, "seconds: -40 is outside 0 … 3.40282e+38, set to 0"},
        {"seconds", std::nan(""), "seconds: nan is not a finite number, set to 0"},
        {"seconds", inf, "seconds: inf is not a finite number, set to 0"},
        {"frames", {1, 2, 3, 4, 5}, "frames: 5 entries, more than 3, the rest dropped"},
        {"frames", {1, 12}, "frames: entry 1: 12 is outside 0 … 9, set to 9"},
        {"unlocked", {true, true, false, true}, "unlocked: 4 entries, more than 3, the rest dropped"},
    };
    for (const Case& c : cases) {
        nlohmann::json record = goodRecord();
        record[c.field] = c.stored;
        RecordReader in(record);
        const Fields f = readAll(in);
        EXPECT_TRUE(in.ok()) << c.repair << ": " << in.problem();
        EXPECT_EQ(in.repairs(), std::vector<std::string>{c.repair});
        const std::string field = c.field;
        // The expected level follows from the sign of the stored one: -3 goes to the lower bound
        // 0, 2147483647 to the upper bound 10000. In rows that change another field it must still
        // be the 4 of goodRecord.
        EXPECT_EQ(f.level, field == "level" ? (c.stored.get<double>() < 0 ? 0 : 10000) : 4) << c.repair;
        EXPECT_EQ(f.seconds, field == "seconds" ? 0.0f : 12.5f) << c.repair;
        if (field != "frames") {
            EXPECT_EQ(f.frames, (std::vector<std::int32_t>{1, 2})) << c.repair;
        }
        if (field != "unlocked") {
            EXPECT_EQ(f.unlocked, (std::vector<bool>{true, false})) << c.repair;
        }
    }
    // The limit is 3 entries, so the 40 is cut off; had it been kept, it would show up as a fourth
    // entry.
    nlohmann::json longList = goodRecord();
    longList["frames"] = {1, 2, 3, 40};
    RecordReader in(longList);
    EXPECT_EQ(readAll(in).frames, (std::vector<std::int32_t>{1, 2, 3})) << "the first entries are kept";

    const nlohmann::json record = goodRecord();
    RecordReader good(record);
    readAll(good);
    EXPECT_TRUE(good.ok());
    EXPECT_TRUE(good.repairs().empty());
}

TEST(RecordReader, AFieldOfTheWrongKindOrABrokenAmountIsAProblemNotARepair) {
    struct Case {
        const char* field;
        nlohmann::json stored;
        const char* problem;
    };
    const Case cases[] = {
        {"level", 1.5, "level: not a whole number"},
        {"level", "4", "level: not a whole number"},
        {"seconds", "soon", "seconds: not a number"},
        {"frames", 3, "frames: not an array"},
        {"frames", {1, "x"}, "frames: entry 1 is not a whole number"},
        {"unlocked", {true, 0}, "unlocked: entry 1 is not true or false"},
    };
    for (const Case& c : cases) {
        nlohmann::json record = goodRecord();
        record[c.field] = c.stored;
        RecordReader in(record);
        readAll(in);
        EXPECT_EQ(in.problem(), c.problem);
    }

    // A bare mantissa and exponent pair to serve as the type argument of amount, so this test does
    // not depend on the game's own number type.
    struct Amount {
        static Amount FromParts(double m, std::int64_t e) { return {m, e}; }
        double mantissa = 0.0;
        std::int64_t exponent = 0;
    };
    // A level of -3 is repaired to 0, but an amount of -3 is a problem: balances are not quietly
    // reset.
    const nlohmann::json negative{{"coins", {{"mantissa", -3.0}, {"exponent", 0}}}};
    RecordReader amounts(negative);
    amounts.amount<Amount>("coins");
    EXPECT_EQ(amounts.problem(), "coins: negative");

    // A list of records is a ranking: one entry too many is not cut to fit, but an entry's own
    // repairs are named with the list and the entry.
    const nlohmann::json ranking{{"top", {{{"level", 3}}, {{"level", 20000}}}}};
    // Two entries under a limit of 2 are accepted. Entries count from 0, so the 20000 in the
    // second record is reported as entry 1.
    RecordReader list(ranking);
    list.records("top", 2, [](RecordReader& entry) { entry.int32("level", 0, 10000); });
    EXPECT_TRUE(list.ok());
    EXPECT_EQ(list.repairs(), std::vector<std::string>{"top: entry 1: level: 20000 is outside 0 … 10000, set to 10000"});
    RecordReader tooMany(ranking);
    tooMany.records("top", 1, [](RecordReader& entry) { entry.int32("level", 0, 10000); });
    EXPECT_EQ(tooMany.problem(), "top: 2 entries, more than 1");
}
