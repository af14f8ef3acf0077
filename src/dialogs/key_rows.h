// The rows of the key settings dialog without their controls: the keys a
// row offers, the names of the arrow keys, the map from a combo index to
// its key, and how a row's boxes and selection make a key binding.
#pragma once

enum {
    kOfferedKeyCount = 101,
    kComboKeyMapSize = 256,
    kNoRowBinding = -1  // a row that shows no key
};

// Virtual-key codes offered in every key combo, in combo order.
extern const unsigned char kOfferedKeys[kOfferedKeyCount];

// The name the key combos show for an arrow key, the same on every keyboard
// layout; 0 for any other key, whose name the layout gives.
const wchar_t* FixedKeyName(int vk);

// Whether the layout names vk by its extended scan code: Page Up, Page
// Down, End, Home, Insert and Delete, the keys of the separate block.
int NamedByExtendedScanCode(int vk);

// The combo index that shows key in map (entry 0 is "none", the entry after
// the last key is 0); 0 when key is not in the map.
int ComboIndexOfKey(const unsigned char* map, int key);

// The binding a row makes: modifiers (Shift, Ctrl, Alt bits) with the key at
// combo index selection, or kNoRowBinding when no key is selected.
int ComposeRowBinding(int modifiers, int selection, const unsigned char* map);

// The binding stored text stands for: kNoRowBinding when empty, else the
// text read as a signed hexadecimal number.
int ReadRowBinding(const char* text);
