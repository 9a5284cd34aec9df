/*
 * Turns an island's JSON document into a typed template, checking the type and range of a value
 * before storing it. parse goes through the fields in a fixed order and stops at the first
 * failure, dropping the partly filled island, so a caller gets a complete template or none.
 * readModel and readPart write the error themselves, while readName and readAmount only return
 * false and leave the wording to their caller. The location text grows on the way down, from
 * source to part to look.
 */
#include "base/IslandTemplate.h"

#include <cmath>

namespace {
// Returns false so that a reader can report and give up in one expression. parse discards that
// false with the comma operator and returns nullopt.
bool fail(std::string& error, const std::string& source, const std::string& what) {
    error = source + ": " + what;
    return false;
}

bool readAmount(const nlohmann::json& document, const char* field, BigValue& out) {
    auto it = document.find(field);
    // The type test comes first because get<double> throws on a text. Infinity and NaN are refused
    // before they reach BigValue; zero is a valid price.
    if (it == document.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) return false;
    out = BigValue(it->get<double>());
    return true;
}

bool readModel(const nlohmann::json& document, const char* field, const std::string& source, VoxelModel& out,
               std::string& error) {
    auto it = document.find(field);
    if (it == document.end()) return fail(error, source, std::string("no ") + field);
    std::string problem;
    auto model = VoxelModel::parse(*it, problem);
    if (!model) return fail(error, source, std::string(field) + ": " + problem);
    out = std::move(*model);
    return true;
}

bool readName(const nlohmann::json& document, std::string& out) {
    auto it = document.find("name");
    if (it == document.end() || !it->is_string() || it->get<std::string>().empty() || it->get<std::string>().size() > 40)
        return false;
    out = it->get<std::string>();
    return true;
}

bool readPart(const nlohmann::json& entry, const std::string& where, IslandTemplate::Part& part, std::string& error) {
    if (!entry.is_object()) return fail(error, where, "not a map");
    if (!readName(entry, part.name)) return fail(error, where, "name is not a text of 1 to 40 characters");
    if (!readAmount(entry, "price", part.price)) return fail(error, where, "price is not a number of diamonds ≥ 0");
    auto at = entry.find("at");
    // The flag carries the shape check into the loop, so a missing or non-array value is never
    // indexed. 64 and -64 pass; 65 fails, and so does 2.0, which JSON holds as a floating-point
    // number.
    bool atOk = at != entry.end() && at->is_array() && at->size() == 3;
    for (std::size_t i = 0; atOk && i < 3; ++i) {
        atOk = (*at)[i].is_number_integer() && std::abs((*at)[i].get<long long>()) <= 64;
        if (atOk) part.at[static_cast<int>(i)] = static_cast<int>((*at)[i].get<long long>());
    }
    if (!atOk) return fail(error, where, "at is not three whole numbers within ±64");
    auto looks = entry.find("looks");
    // The count must equal the fixed array's size, since the loop below indexes both with the same
    // l.
    if (looks == entry.end() || !looks->is_array() || looks->size() != part.looks.size())
        return fail(error, where, "looks is not a list of exactly 3 looks");
    for (std::size_t l = 0; l < part.looks.size(); ++l) {
        const std::string lookWhere = where + " look " + std::to_string(l + 1);
        if (!readName((*looks)[l], part.looks[l].name)) return fail(error, lookWhere, "name is not a text of 1 to 40 characters");
        std::string problem;
        // The look's own map is handed over as the model, so its name and its voxel data sit side
        // by side in one entry.
        auto model = VoxelModel::parse((*looks)[l], problem);
        if (!model) return fail(error, lookWhere, problem);
        part.looks[l].model = std::move(*model);
    }
    return true;
}
} // namespace

std::optional<IslandTemplate> IslandTemplate::parse(const nlohmann::json& document, const std::string& source, std::string& error) {
    if (!document.is_object()) return fail(error, source, "not an island (a map)"), std::nullopt;
    IslandTemplate island;
    auto title = document.find("title");
    if (title == document.end() || !title->is_string() || title->get<std::string>().empty())
        return fail(error, source, "title is not a text"), std::nullopt;
    island.title = title->get<std::string>();
    auto voxel = document.find("voxelSize");
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (voxel == document.end() || !voxel->is_number() || !(voxel->get<double>() >= 0.05 && voxel->get<double>() <= 5.0))
        return fail(error, source, "voxelSize is not a number from 0.05 to 5"), std::nullopt;
    island.voxelSize = voxel->get<float>();
    if (!readAmount(document, "requiredMoney", island.requiredMoney))
        return fail(error, source, "requiredMoney is not a number of coins ≥ 0"), std::nullopt;
    if (!readModel(document, "land", source, island.land, error) || !readModel(document, "fakeLand", source, island.fakeLand, error))
        return std::nullopt;
    auto parts = document.find("parts");
    if (parts == document.end() || !parts->is_array() || parts->size() < minParts || parts->size() > maxParts)
        return fail(error, source, "parts is not a list of 3 to 6 parts"), std::nullopt;
    // Sized once so that readPart can fill each part in place. Error texts count from 1: index 0
    // is reported as "part 1".
    island.parts.resize(parts->size());
    for (std::size_t i = 0; i < parts->size(); ++i)
        if (!readPart((*parts)[i], source + ": part " + std::to_string(i + 1), island.parts[i], error)) return std::nullopt;
    return island;
}
