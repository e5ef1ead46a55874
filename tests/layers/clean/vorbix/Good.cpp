#include "core/catalogue/InstrMnemonicRows.inc"
