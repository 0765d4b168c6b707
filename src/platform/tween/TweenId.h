#pragma once
// A tween's id: none, an int or a string. Game code uses string ids as tags ("ShipShake",
// "S" + a gate's number) and int ids for single well-known tweens.

#include <cstdint>
#include <string>
#include <string_view>

namespace orbit {

class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : kind_(Kind::Int), int_(id) {}
    TweenId(std::string_view id) : kind_(Kind::Text), text_(id) {}
    TweenId(const char* id) : TweenId(std::string_view(id)) {}
    TweenId(const std::string& id) : TweenId(std::string_view(id)) {}

    bool isSet() const { return kind_ != Kind::None; }
    bool Is(int id) const { return kind_ == Kind::Int && int_ == id; }
    bool Is(std::string_view id) const { return kind_ == Kind::Text && text_ == id; }
    bool operator==(const TweenId& o) const {
        return kind_ == o.kind_ && (kind_ == Kind::Int    ? int_ == o.int_
                                    : kind_ == Kind::Text ? text_ == o.text_
                                                          : true);
    }

    // Reuses the string's buffer, so a recycled tween record takes a new id without allocating.
    void Set(int id) {
        kind_ = Kind::Int;
        int_ = id;
    }
    void Set(std::string_view id) {
        kind_ = Kind::Text;
        text_.assign(id);
    }
    void Clear() {
        kind_ = Kind::None;
        text_.clear();
    }

private:
    enum class Kind : uint8_t { None, Int, Text };
    Kind kind_ = Kind::None;
    int int_ = 0;
    std::string text_;
};

}  // namespace orbit
