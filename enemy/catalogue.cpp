// The one list of every kind's catalogue row.
#include "enemy/catalogue.h"

namespace kv {
namespace {

constexpr const KindDef* kOrdinary[30] = {
    &kKind0,  &kKind1,  &kKind2,  &kKind3,  &kKind4,  &kKind5,  &kKind6,  &kKind7,  &kKind8,  &kKind9,
    &kKind10, &kKind11, &kKind12, &kKind13, &kKind14, &kKind15, &kKind16, &kKind17, &kKind18, &kKind19,
    &kKind20, &kKind21, &kKind22, &kKind23, &kKind24, &kKind25, &kKind26, &kKind27, &kKind28, &kKind29,
};
constexpr const KindDef* kBosses[6] = {&kBoss128, &kBoss129, &kBoss130, &kBoss131, &kBoss132, &kBoss133};

} // namespace

const KindDef* KindOf(int kind) {
    if (kind >= 0 && kind < 30) return kOrdinary[kind];
    if (kind >= 128 && kind < 134) return kBosses[kind - 128];
    return nullptr;
}

} // namespace kv
