// The one list of every kind's catalogue row.
#include "enemy/catalogue.h"

#include "enemy/bosses/bosses.h"
#include "enemy/kinds/kinds.h"

namespace kv {
namespace {

// The picture table keeps one sheet for each kind, in kind order.
static_assert(static_cast<int>(PicId::chrBoss0) - static_cast<int>(PicId::chrEnemy0) == kKindCount);
// Guards the boss sheets the same way: a sheet added without raising kBossCount stops the build.
static_assert(static_cast<int>(PicId::chrMychr) - static_cast<int>(PicId::chrBoss0) == kBossCount);

// KindOf indexes this by kind number, so each row must stand at its own kind's place; a row left
// out at the end would become a null pointer without a compile error.
constexpr const KindDef* kOrdinary[kKindCount] = {
    &kind00::kRow, &kind01::kRow, &kind02::kRow, &kind03::kRow, &kind04::kRow, &kind05::kRow,
    &kind06::kRow, &kind07::kRow, &kind08::kRow, &kind09::kRow, &kind10::kRow, &kind11::kRow,
    &kind12::kRow, &kind13::kRow, &kind14::kRow, &kind15::kRow, &kind16::kRow, &kind17::kRow,
    &kind18::kRow, &kind19::kRow, &kind20::kRow, &kind21::kRow, &kind22::kRow, &kind23::kRow,
    &kind24::kRow, &kind25::kRow, &kind26::kRow, &kind27::kRow, &kind28::kRow, &kind29::kRow,
};
constexpr const KindDef* kBosses[kBossCount] = {&boss128::kRow, &boss129::kRow, &boss130::kRow,
                                                &boss131::kRow, &boss132::kRow, &boss133::kRow};

} // namespace

// Negative numbers and any others outside both ranges give nullptr, so check the result before
// reading a row.
const KindDef* KindOf(int kind) {
    if (kind >= 0 && kind < kKindCount) return kOrdinary[kind];
    // kKindLimit - kFirstBoss must not exceed kBossCount, or this reads past the table.
    if (kind >= kFirstBoss && kind < kKindLimit) return kBosses[kind - kFirstBoss];
    return nullptr;
}

} // namespace kv
