#pragma once

// Amounts are computed in the x87 80-bit extended format (64-bit significand).
// Results must match that format bit for bit, so the build stops where it is
// not the type of long double.
#include <cstdint>
#include <limits>

#if !(defined(__x86_64__) || defined(__i386__))
#error "steuer needs the x87 80-bit extended format (x86 or x86-64)."
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");

namespace steuer {

// Sets the x87 control word our calculations need (64-bit significand,
// round to nearest/even, all exceptions masked) and on leaving restores the
// caller's control word and exception flags, so neither an outside setting
// nor a flag we raised can leak across the boundary.
class X87Scope {
 public:
  X87Scope() noexcept {
    asm volatile("fnstenv %0" : "=m"(saved_) : : "memory");
    asm volatile("fnclex\n\tfldcw %0" : : "m"(kCalcControlWord) : "memory");
  }
  ~X87Scope() {
    Environment now;
    asm volatile("fnstenv %0" : "=m"(now) : : "memory");
    now.control = saved_.control;
    now.status = static_cast<std::uint16_t>((now.status & ~kFlagBits) | (saved_.status & kFlagBits));
    asm volatile("fldenv %0" : : "m"(now) : "memory");
  }
  X87Scope(const X87Scope&) = delete;
  X87Scope& operator=(const X87Scope&) = delete;

  static std::uint16_t ControlWord() noexcept {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
  }
  static void SetControlWord(std::uint16_t word) noexcept { asm volatile("fldcw %0" : : "m"(word)); }

  // Exceptions masked (bits 0-5), precision 64 bits (bits 8-9 = 11),
  // rounding to nearest (bits 10-11 = 00).
  static constexpr std::uint16_t kCalcControlWord = 0x037F;

 private:
  // Exception flags, stack fault and error summary of the status word.
  static constexpr std::uint16_t kFlagBits = 0x00FF;

  // Protected-mode 32-bit layout written by fnstenv / read by fldenv.
  struct Environment {
    std::uint16_t control, unused1;
    std::uint16_t status, unused2;
    std::uint16_t tags, unused3;
    std::uint32_t instruction_pointer;
    std::uint32_t code_selector_and_opcode;
    std::uint32_t operand_pointer;
    std::uint32_t operand_selector;
  };
  static_assert(sizeof(Environment) == 28);

  Environment saved_;
};

// Keeps the compiler from moving the computation of `value` past this point
// (for example past the restoring of the caller's control word).
inline void CompleteBefore(long double& value) noexcept { asm volatile("" : "+t"(value)); }

// Rounds to an integer under the current rounding mode (nearest, ties to even).
inline long double RoundToInteger(long double value) noexcept {
  asm("frndint" : "+t"(value));
  return value;
}

}  // namespace steuer
