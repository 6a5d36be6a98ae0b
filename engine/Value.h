#pragma once
// A loosely typed value, as read from property lists: nothing, bool, int, real, string,
// array or dictionary.
#include <string>
#include <unordered_map>
#include <vector>

namespace ge {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, REAL, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(const std::string& v);
    explicit Value(const char* v);
    explicit Value(const ValueVector& v);
    explicit Value(const ValueMap& v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }
    /// Conversions are lenient: numbers convert between each other and from strings,
    /// anything else gives 0 / false / "" / empty containers.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

  private:
    Type type_ = Type::NONE;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    ValueVector vector_;
    ValueMap map_;
};

}  // namespace ge
