#pragma once

#include <cstdint>

namespace qor::settings {

// A colour as the settings files store it: the integer form of a Windows colour,
// 0x00BBGGRR, or a system colour (its index in the low byte, the high byte set) that only
// a palette turns into red, green and blue (platform/ui/WindowsColors does).
class WindowsColor {
 public:
  constexpr explicit WindowsColor(std::uint32_t value) : value_(value) {}
  static constexpr WindowsColor fromRgb(int red, int green, int blue) {
    return WindowsColor(std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 |
                        std::uint32_t(blue & 0xFF) << 16);
  }

  constexpr std::uint32_t value() const { return value_; }
  constexpr bool isSystem() const { return (value_ & 0xFF000000u) != 0; }
  constexpr int systemIndex() const { return int(value_ & 0xFFu); }
  constexpr int red() const { return int(value_ & 0xFFu); }
  constexpr int green() const { return int((value_ >> 8) & 0xFFu); }
  constexpr int blue() const { return int((value_ >> 16) & 0xFFu); }

  friend constexpr bool operator==(WindowsColor, WindowsColor) = default;

 private:
  std::uint32_t value_;
};

namespace wincolor {
constexpr WindowsColor kWhite{0xFFFFFFu};
constexpr WindowsColor kBlack{0u};
constexpr WindowsColor kWindow{0xFF000005u};
constexpr WindowsColor kAppWorkSpace{0xFF00000Cu};
constexpr WindowsColor kBtnFace{0xFF00000Fu};
}  // namespace wincolor

}  // namespace qor::settings
