/*
 * Defaults for commands that have no block form or column.
 */
#include "expr/cmd.h"

CCmd::~CCmd() = default;

bool CCmd::DoBlock(CColumnStack&) { return false; }

void CCmd::SetColumn(const double*) {}
