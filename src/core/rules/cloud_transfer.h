// How the fields of the cloud's user object map onto the local records. A field that is missing, or is of
// another type, leaves its default.
#pragma once

#include "core/records.h"

namespace sixkeys {

void TransferArchive(const Value& user, const std::string& today, int last_chapter, GameSaveData& archive);
void TransferOwnership(const Value& user, IndependentSaveData& owned);
void TransferPet(const Value& user, PetServerData& pet);

}  // namespace sixkeys
