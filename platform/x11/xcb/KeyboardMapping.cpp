/*
 * Looks up keys in tables fetched from the X server: KeycodeOf finds a key that yields a keysym,
 * and NumLockMask uses it to find which modifier bit NumLock sets. Both search a flat table and
 * answer 0 when the request fails or nothing matches.
 */
#include "platform/x11/xcb/KeyboardMapping.h"

namespace platform::x11 {
namespace {

constexpr int kModifierCount = 8;

}  // namespace

xcb_keycode_t KeycodeOf(XcbConnection& connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection.Get());
    const int first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto mapping = connection.Await(xcb_get_keyboard_mapping(connection.Get(), setup->min_keycode,
                                                             static_cast<std::uint8_t>(count)),
                                    xcb_get_keyboard_mapping_reply, "GetKeyboardMapping");
    if (!mapping || mapping->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    // A key's own keysym first, then those it gives with modifiers.
    for (int column = 0; column < perKeycode; ++column) {
        for (int key = 0; key < count; ++key) {
            // Each key has a row of perKeycode keysyms: with 7 per key, column 1 of key 2 is at
            // index 15.
            if (keysyms[key * perKeycode + column] == keysym) {
                return static_cast<xcb_keycode_t>(first + key);
            }
        }
    }
    return 0;
}

std::uint16_t NumLockMask(XcbConnection& connection) {
    const xcb_keycode_t numLock = KeycodeOf(connection, kNumLockKeysym);
    // Unused slots in the modifier table hold 0, so searching it for keycode 0 would match an
    // empty slot.
    if (numLock == 0) return 0;
    auto modifiers = connection.Await(xcb_get_modifier_mapping(connection.Get()),
                                      xcb_get_modifier_mapping_reply, "GetModifierMapping");
    if (!modifiers) return 0;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    for (int modifier = 0; modifier < kModifierCount; ++modifier) {
        for (int slot = 0; slot < perModifier; ++slot) {
            if (keycodes[modifier * perModifier + slot] == numLock) {
                // The row's index is the bit's position: row 4 gives the mask 16.
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

}  // namespace platform::x11
