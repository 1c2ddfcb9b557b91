#include "expr/cmd.h"

CCmd::~CCmd() = default;
