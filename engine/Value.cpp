/*
 * Holds one tagged value and converts it on request. Bools, ints and reals share number_, so
 * asDouble serves all three and also parses strings; asInt and asFloat build on it. The type tag
 * decides which member is read.
 */
#include "engine/Value.h"

#include <climits>
#include <cstdlib>
#include <sstream>

namespace ge {

namespace {
// The container getters return references, so their fallback must outlive the call.
const ValueVector emptyVector;
const ValueMap emptyMap;
}  // namespace

Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v), number_(v ? 1.0 : 0.0) {}
Value::Value(int v) : type_(Type::INTEGER), bool_(v != 0), number_(v) {}
Value::Value(double v) : type_(Type::REAL), bool_(v != 0.0), number_(v) {}
Value::Value(const std::string& v) : type_(Type::STRING), string_(v) {}
// A null pointer becomes an empty string, as std::string cannot be built from null.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vector_(v) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(v) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
        case Type::INTEGER:
        case Type::REAL:
            return number_ != 0.0;
        case Type::STRING:
            // Other text counts by its number: "2" is true, "no" parses to 0 and is false.
            return string_ == "true" || string_ == "yes" || asDouble() != 0.0;
        default:
            return false;
    }
}

int Value::asInt() const {
    // Out-of-range numbers saturate instead of overflowing.
    double v = asDouble();
    // NaN is the one value unequal to itself, and casting it to int would be undefined.
    if (!(v == v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    // The cast drops the fraction towards zero: -2.7 gives -2.
    return static_cast<int>(v);
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN:
        case Type::INTEGER:
        case Type::REAL:
            return number_;
        case Type::STRING:
            // Reads the leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
            return std::strtod(string_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(static_cast<long long>(number_));
        case Type::REAL: {
            std::ostringstream out;
            // The stream's default is six significant digits, so 3.14159265 becomes "3.14159".
            out << number_;
            return out.str();
        }
        case Type::STRING:
            return string_;
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    return type_ == Type::VECTOR ? vector_ : emptyVector;
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? map_ : emptyMap;
}

}  // namespace ge
