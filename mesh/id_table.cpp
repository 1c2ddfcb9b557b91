/*
 * Hands out small integer ids and maps each to a position in its owner's list, using only the
 * vectors passed in. A claim tests the request, falls back to a free id, then registers the
 * result; the caller must then append the item at that position.
 */
#include "mesh/id_table.h"
#include "text/console.h"

#include <cstddef>

namespace idtable {

int FreeId(const std::vector<int>& table) {
  const int length = static_cast<int>(table.size());
  for (int id = 1; id < length; ++id) {
    if (table[id] == -1) return id;
  }
  // Without a gap the id is one past the end: {-1, 0, 1} gives 3.
  return length > 0 ? length : 1;
}

int Lookup(const std::vector<int>& table, int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return -1;
  return table[id];
}

bool IsTakeable(const std::vector<int>& table, int requested) {
  return requested >= 1 && requested <= 254 && Lookup(table, requested) == -1;
}

void Register(std::vector<int>& table, std::vector<int>& ids, int id, int position) {
  // Skipped ids stay free: registering 4 in an empty table makes five entries, and FreeId then
  // gives 1.
  if (table.size() <= static_cast<std::size_t>(id)) table.resize(static_cast<std::size_t>(id) + 1, -1);
  ids.push_back(id);
  table[id] = position;
}

Claim ClaimId(std::vector<int>& table, std::vector<int>& ids, int requested, int position) {
  const bool asRequested = IsTakeable(table, requested);
  const int id = asRequested ? requested : FreeId(table);
  Register(table, ids, id, position);
  return {id, asRequested};
}

void TraceClaim(const Claim& claim, int requested, const char* kept, const char* replaced) {
  if (claim.asRequested) {
    console::Line() << kept << static_cast<unsigned>(claim.id);
  } else {
    console::Line() << replaced << static_cast<unsigned>(claim.id) << ' ' << static_cast<unsigned>(requested);
  }
}

}  // namespace idtable
