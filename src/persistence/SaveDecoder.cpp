#include "persistence/SaveDecoder.h"

#include <new>

namespace {

// A first pass over the bytes that builds nothing: the library's parser recurses once per level of
// nesting and trusts declared container sizes, so a file of nested one-element arrays would
// exhaust the stack and a huge declared size would throw. Either stops the scan here.
class ShapeCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ShapeCheck(std::size_t size) : size_(size) {}
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t elements) override { return enter(elements); }
    bool start_array(std::size_t elements) override { return enter(elements); }
    bool end_object() override { return leave(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        problem = "not valid CBOR (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool enter(std::size_t elements) {
        // Every element takes at least one byte; the library marks an open-ended size with -1.
        if (elements != static_cast<std::size_t>(-1) && elements > size_) {
            problem = "declares " + std::to_string(elements) + " elements in a file of " + std::to_string(size_) + " bytes";
            return false;
        }
        if (++depth_ > SaveDecoder::maxDepth) {
            problem = "nests deeper than " + std::to_string(SaveDecoder::maxDepth) + " levels";
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }

    std::size_t size_;
    int depth_ = 0;
};

} // namespace

bool SaveDecoder::decodeFile(std::string_view bytes, nlohmann::json& graph, std::string& problem) {
    if (bytes.empty()) {
        problem = "empty";
        return false;
    }
    ShapeCheck check(bytes.size());
    if (!nlohmann::json::sax_parse(bytes, &check, nlohmann::json::input_format_t::cbor, true)) {
        problem = check.problem.empty() ? "not valid CBOR" : check.problem;
        return false;
    }
    try {
        graph = nlohmann::json::from_cbor(bytes, true, false);
    } catch (const std::bad_alloc&) {
        problem = "too large to decode";
        return false;
    } catch (const nlohmann::json::exception& e) { // the first pass should have caught it already
        problem = e.what();
        return false;
    }
    if (graph.is_discarded()) {
        problem = "not valid CBOR";
        return false;
    }
    if (!graph.is_object()) {
        problem = std::string("holds a ") + graph.type_name() + " where a map of saved objects belongs";
        return false;
    }
    return true;
}

std::string SaveDecoder::encodeFile(const nlohmann::json& graph) {
    std::string bytes;
    nlohmann::json::to_cbor(graph, bytes);
    return bytes;
}
