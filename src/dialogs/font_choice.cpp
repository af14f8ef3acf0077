#include "dialogs/font_choice.h"

int FontShowsJapanese(int charset) {
    const int kShiftJisCharset = 128;
    return charset == kShiftJisCharset;
}
