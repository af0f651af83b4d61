// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit's state for the calculations. Only the x87 back end, built
// for x86 alone, uses it: there long double is the unit's 80-bit format.
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand");

namespace steuer {

// Sets the x87 control word our calculations need (64-bit significand,
// round to nearest/even, all exceptions masked) and on leaving restores the
// caller's control word. A caller with a control word of its own also gets
// its exception flags back exactly: none of its flags is lost, and no flag
// we raised can fire in its code once it unmasks one. With Linux's default
// control word nothing is touched; flags stay sticky, as C's library
// functions leave them.
class X87Scope {
 public:
  X87Scope() noexcept : savedControl_(ControlWord()) {
    if (savedControl_ == kCalcControlWord) return;  // Linux's default
    savedFlags_ = StatusWord() & kFlagBits;
    if (savedFlags_ != 0) ClearFlags();
    SetControlWord(kCalcControlWord);
  }
  ~X87Scope() {
    if (savedControl_ == kCalcControlWord) return;
    RestoreFlags();
    SetControlWord(savedControl_);
  }
  X87Scope(const X87Scope&) = delete;
  X87Scope& operator=(const X87Scope&) = delete;

  static void ClearFlags() noexcept { asm volatile("fnclex" ::: "memory"); }
  static std::uint16_t ControlWord() noexcept {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word)::"memory");
    return word;
  }
  static void SetControlWord(std::uint16_t word) noexcept {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
  }
  static std::uint16_t StatusWord() noexcept {
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=m"(word)::"memory");
    return word;
  }

  // Exceptions masked (bits 0-5), precision 64 bits (bits 8-9 = 11),
  // rounding to nearest (bits 10-11 = 00): Linux's default.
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

  // fldenv is the only way to set flags; without any to set, clear ours.
  void RestoreFlags() noexcept {
    if (savedFlags_ == 0) {
      ClearFlags();
      return;
    }
    Environment env;
    asm volatile("fnstenv %0" : "=m"(env)::"memory");
    env.status = static_cast<std::uint16_t>((env.status & ~kFlagBits) | savedFlags_);
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  }

  std::uint16_t savedControl_;
  std::uint16_t savedFlags_ = 0;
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
