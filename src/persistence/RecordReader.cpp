/*
 * Turns JSON values into checked C++ values. Each read looks its field up through field(), which
 * yields null once a problem is recorded, so after the first failure the remaining reads fall
 * through to their defaults. Values of the right kind but out of bounds go to repair() and reading
 * continues; everything else goes to fail(). List reads share array() for the length rule, and
 * records() runs a separate reader per entry and copies its findings back.
 */
#include "persistence/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
// A JSON integer as a 64-bit value; false for fractions and for unsigned values beyond int64.
bool wholeNumber(const nlohmann::json& v, std::int64_t& out) {
    // Unsigned values are tested first because the library's is_number_integer is true for them
    // too, and a value above the int64 maximum would not survive the signed conversion.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    // A number stored as floating point is refused even when it has no fraction, such as 3.0.
    if (!v.is_number_integer()) return false;
    out = v.get<std::int64_t>();
    return true;
}
} // namespace

namespace {
std::string outside(std::int64_t n, std::int32_t min, std::int32_t max, std::int32_t clamped) {
    return std::to_string(n) + " is outside " + std::to_string(min) + " … " + std::to_string(max) + ", set to " +
           std::to_string(clamped);
}
} // namespace

// After a problem the result is 0 even if min is above 0, so callers must check ok() before using
// it.
std::int32_t RecordReader::int32(std::string_view name, std::int32_t min, std::int32_t max) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return 0;
    std::int64_t n = 0;
    if (!wholeNumber(*v, n)) {
        fail(name, "not a whole number");
        return 0;
    }
    // Clamping happens in 64 bits, before narrowing: 4294967297 becomes max, where a direct cast
    // would turn it into 1.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, min, max));
    if (clamped != n) repair(name, outside(n, min, max, clamped));
    return clamped;
}

bool RecordReader::boolean(std::string_view name) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
        fail(name, "not true or false");
        return false;
    }
    return v->get<bool>();
}

// On false, parts may already hold the exponent, so the caller must ignore it.
bool RecordReader::amountParts(std::string_view name, bool allowNegative, AmountParts& parts) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return false;
    if (!v->is_object() || !v->contains("mantissa") || !v->contains("exponent")) {
        fail(name, "not an amount {mantissa, exponent}");
        return false;
    }
    const nlohmann::json& m = (*v)["mantissa"];
    if (!m.is_number() || !std::isfinite(m.get<double>())) {
        fail(name, "its mantissa is not a finite number");
        return false;
    }
    if (!wholeNumber((*v)["exponent"], parts.exponent)) {
        fail(name, "its exponent is not a 64-bit whole number");
        return false;
    }
    parts.mantissa = m.get<double>();
    // Negative zero passes, since it does not compare below 0.0.
    if (!allowNegative && parts.mantissa < 0.0) {
        fail(name, "negative");
        return false;
    }
    return true;
}

float RecordReader::float32(std::string_view name, float min, float max) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return 0.0f;
    if (!v->is_number()) {
        fail(name, "not a number");
        return 0.0f;
    }
    const double d = v->get<double>();
    std::ostringstream what;
    // This comes before the clamp because NaN compares false with both bounds and would pass
    // through it. Infinities also take the fallback, not the nearest bound: with a range of 1 … 5
    // the result is 1.
    if (!std::isfinite(d)) {
        const float fallback = std::clamp(0.0f, min, max);
        what << d << " is not a finite number, set to " << fallback;
        repair(name, what.str());
        return fallback;
    }
    // The comparison is made in double, so a value too large for a float, such as 1e300, is
    // brought to max before it is narrowed.
    const double clamped = std::clamp<double>(d, min, max);
    if (clamped != d) {
        what << d << " is outside " << min << " … " << max << ", set to " << clamped;
        repair(name, what.str());
    }
    return static_cast<float>(clamped);
}

std::vector<bool> RecordReader::bools(std::string_view name, std::size_t maxLength) {
    std::vector<bool> out;
    std::size_t length = 0;
    const nlohmann::json* v = array(name, maxLength, true, length);
    for (std::size_t i = 0; v != nullptr && i < length; ++i) {
        const nlohmann::json& entry = (*v)[i];
        if (!entry.is_boolean()) {
            fail(name, "entry " + std::to_string(i) + " is not true or false");
            // One bad entry empties the whole list, because skipping it would shift the later
            // entries to other indexes.
            return {};
        }
        out.push_back(entry.get<bool>());
    }
    return out;
}

std::vector<std::int32_t> RecordReader::int32s(std::string_view name, std::size_t maxLength, std::int32_t min,
                                               std::int32_t max) {
    std::vector<std::int32_t> out;
    std::size_t length = 0;
    // With `cut` set, surplus entries are a repair: 12 entries with maxLength 10 leave the first
    // 10.
    const nlohmann::json* v = array(name, maxLength, true, length);
    for (std::size_t i = 0; v != nullptr && i < length; ++i) {
        std::int64_t n = 0;
        const std::string at = "entry " + std::to_string(i);
        if (!wholeNumber((*v)[i], n)) {
            fail(name, at + " is not a whole number");
            return {};
        }
        const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, min, max));
        if (clamped != n) repair(name, at + ": " + outside(n, min, max, clamped));
        out.push_back(clamped);
    }
    return out;
}

namespace {
// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) without control
// characters; the length of the sequence starting at `at`, or 0 when it is not one.
std::size_t utf8Sequence(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x20 || lead == 0x7f) return 0;
    if (lead < 0x80) return 1;
    // Leads 0x80 … 0xc1 give 0: they are continuation bytes or could only begin an overlong
    // two-byte form.
    std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || at + length > s.size()) return 0;
    // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for two, three or four bytes. For
    // C3 A9, 0xC3 gives 3, and adding the six bits 0x29 gives 0xE9.
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    // Indexed by sequence length; a smaller code is overlong, as E0 80 80 would be with code 0.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    if (code >= 0x80 && code < 0xa0) return 0; // C1 controls
    return length;
}
} // namespace

std::string RecordReader::text(std::string_view name, std::size_t maxBytes) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return {};
    if (!v->is_string()) {
        fail(name, "not a text");
        return {};
    }
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() > maxBytes) {
        fail(name, std::to_string(s.size()) + " bytes, more than " + std::to_string(maxBytes));
        return {};
    }
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t length = utf8Sequence(s, at);
        if (length == 0) {
            fail(name, "byte " + std::to_string(at) + " is a control character or not UTF-8");
            return {};
        }
        at += length;
    }
    return s;
}

void RecordReader::records(std::string_view name, std::size_t maxLength, const std::function<void(RecordReader& entry)>& entry) {
    std::size_t length = 0;
    const nlohmann::json* v = array(name, maxLength, false, length);
    // Checking ok() ends the loop after the first failed entry, since fail() below marks this
    // reader too.
    for (std::size_t i = 0; v != nullptr && i < length && ok(); ++i) {
        const nlohmann::json& item = (*v)[i];
        const std::string at = "entry " + std::to_string(i);
        if (!item.is_object()) {
            fail(name, at + " is not a record (a map of fields)");
            return;
        }
        RecordReader reader(item);
        // The callback may see defaults from a broken entry, so what it collects counts only if
        // this reader is still ok() afterwards.
        entry(reader);
        if (!reader.ok()) fail(name, at + ": " + reader.problem());
        for (const std::string& repaired : reader.repairs()) repair(name, at + ": " + repaired);
    }
}

const nlohmann::json* RecordReader::array(std::string_view name, std::size_t maxLength, bool cut, std::size_t& length) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return nullptr;
    if (!v->is_array()) {
        fail(name, "not an array");
        return nullptr;
    }
    // Callers start with length 0 and test the pointer, so a null result reads nothing.
    length = std::min(v->size(), maxLength);
    if (v->size() <= maxLength) return v;
    const std::string what = std::to_string(v->size()) + " entries, more than " + std::to_string(maxLength);
    if (!cut) {
        fail(name, what);
        return nullptr;
    }
    repair(name, what + ", the rest dropped");
    return v;
}

const nlohmann::json* RecordReader::field(std::string_view name) {
    if (!ok()) return nullptr;
    auto it = record_.find(name);
    if (it == record_.end()) {
        fail(name, "missing");
        return nullptr;
    }
    // The pointer leads into the caller's JSON, which must outlive the reader and stay unchanged
    // while it is used.
    return &*it;
}

void RecordReader::fail(std::string_view field, const std::string& what) {
    // Only the first problem is kept; an empty problem_ is what ok() means by success.
    if (ok()) problem_ = std::string(field) + ": " + what;
}

void RecordReader::repair(std::string_view field, const std::string& what) { repairs_.push_back(std::string(field) + ": " + what); }
