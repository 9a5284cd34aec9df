#include "persistence/RecordReader.h"

#include <cmath>
#include <sstream>

namespace {
// A JSON integer as a 64-bit value; false for fractions and for unsigned values beyond int64.
bool wholeNumber(const nlohmann::json& v, std::int64_t& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<std::int64_t>();
    return true;
}
} // namespace

std::int32_t RecordReader::int32(std::string_view name, std::int32_t min, std::int32_t max) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return 0;
    std::int64_t n = 0;
    if (!wholeNumber(*v, n)) {
        fail(name, "not a whole number");
        return 0;
    }
    if (n < min || n > max) {
        fail(name, std::to_string(n) + " is outside " + std::to_string(min) + " … " + std::to_string(max));
        return 0;
    }
    return static_cast<std::int32_t>(n);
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
    if (!allowNegative && parts.mantissa < 0.0) {
        fail(name, "negative");
        return false;
    }
    return true;
}

float RecordReader::float32(std::string_view name, float min, float max) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return 0.0f;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        fail(name, "not a finite number");
        return 0.0f;
    }
    const double d = v->get<double>();
    if (d < min || d > max) {
        std::ostringstream what;
        what << d << " is outside " << min << " … " << max;
        fail(name, what.str());
        return 0.0f;
    }
    return static_cast<float>(d);
}

std::vector<bool> RecordReader::bools(std::string_view name, std::size_t maxLength) {
    std::vector<bool> out;
    const nlohmann::json* v = array(name, maxLength);
    if (v == nullptr) return out;
    for (const nlohmann::json& entry : *v) {
        if (!entry.is_boolean()) {
            fail(name, "entry " + std::to_string(out.size()) + " is not true or false");
            return {};
        }
        out.push_back(entry.get<bool>());
    }
    return out;
}

std::vector<std::int32_t> RecordReader::int32s(std::string_view name, std::size_t maxLength, std::int32_t min,
                                               std::int32_t max) {
    std::vector<std::int32_t> out;
    const nlohmann::json* v = array(name, maxLength);
    if (v == nullptr) return out;
    for (const nlohmann::json& entry : *v) {
        std::int64_t n = 0;
        const std::string at = "entry " + std::to_string(out.size());
        if (!wholeNumber(entry, n)) {
            fail(name, at + " is not a whole number");
            return {};
        }
        if (n < min || n > max) {
            fail(name, at + ": " + std::to_string(n) + " is outside " + std::to_string(min) + " … " + std::to_string(max));
            return {};
        }
        out.push_back(static_cast<std::int32_t>(n));
    }
    return out;
}

const nlohmann::json* RecordReader::array(std::string_view name, std::size_t maxLength) {
    const nlohmann::json* v = field(name);
    if (v == nullptr) return nullptr;
    if (!v->is_array()) {
        fail(name, "not an array");
        return nullptr;
    }
    if (v->size() > maxLength) {
        fail(name, std::to_string(v->size()) + " entries, more than " + std::to_string(maxLength));
        return nullptr;
    }
    return v;
}

const nlohmann::json* RecordReader::field(std::string_view name) {
    if (!ok()) return nullptr;
    auto it = record_.find(name);
    if (it == record_.end()) {
        fail(name, "missing");
        return nullptr;
    }
    return &*it;
}

void RecordReader::fail(std::string_view field, const std::string& what) {
    if (ok()) problem_ = std::string(field) + ": " + what;
}
