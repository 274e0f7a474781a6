// The page's side of the web platform, written in JavaScript (the page's bridge,
// page/program_bridge.js, reached through the imports' glue web_page.js): the canvas, the keyboard
// events handed over as they come, the sleeps that hand control back to the browser, and the
// audio node that pulls samples. Only the web platform calls these.
#pragma once

#include <cstdint>

namespace jorp {
class WebAudio;
class WebPlatform;

// The bits of a key event's flags handed to jorp_web_key; the page's page/program_contract.js
// names the same bits (a node test holds the two together).
enum WebKeyFlag : int { kWebKeyShift = 1, kWebKeyCtrl = 2, kWebKeyAlt = 4, kWebKeyRepeat = 8 };
}  // namespace jorp

extern "C" {

// Starts listening to the page (keys, resizes) and takes the canvas the page made for the game.
// The page hands each key event to the platform as it comes, through jorp_web_key(platform,
// character, flags: WebKeyFlag's bits), once it has written the key's name and place into `name`
// and `code`
// (`size` bytes each, zero-terminated UTF-8).
void jorp_page_attach(jorp::WebPlatform* platform, char* name, char* code, int size);
// Stops listening and closes the audio node; the canvas keeps the last picture.
void jorp_page_detach();

// The game starts (1) or stops (0) reading a typed line: the page offers its text field (the
// phone's own keyboard) through the module's typingLine, and closes it again.
void jorp_page_typing_line(int typing);
// The line being typed, `length` code page 437 codes, and the cursor's place in it: the page's
// text field holds it while the line is typed.
void jorp_page_typed_line(const std::uint8_t* codes, int length, int cursor);
// What the game's key wait is for, KeyWait's value (0 a choice, 1 any key, 2 any key to end the
// run; the page's program_contract.js names them in this order): a tap on the picture is a key at
// the last two, and the page says how the last screen ends.
void jorp_page_key_wait(int wait);
// Whether the page's size changed since the last call.
int jorp_page_take_resize();

// Sleeps until a page event arrives (a key handed to the platform, a resize) or `milliseconds`
// have passed (never, when negative); the browser runs meanwhile. Asynchronous: the game's stack is
// unwound and rewound.
void jorp_page_sleep(double milliseconds);
// Lets the browser run its waiting tasks (input, painting, audio) and comes straight back; while
// the page is hidden, once it shows again.
void jorp_page_yield();

// The canvas's size in device pixels, made to match the page's size first.
void jorp_page_drawable_size(int* width, int* height);
// Takes a frame of width × height RGBA pixels as the picture to show.
void jorp_page_show_frame(const std::uint8_t* rgba, int width, int height);
// Draws the picture: enlarged to sharpWidth × sharpHeight with sharp pixels, then fitted
// smoothly into the rectangle, on black.
void jorp_page_draw_picture(int x, int y, int width, int height, int sharpWidth, int sharpHeight);

// The game's clock in milliseconds: the page's, standing still while the page is hidden.
double jorp_page_now();

// The kept game's record, when the player chose to continue it: its size (0: none), and its bytes
// copied (`size` of them, as the size said).
int jorp_page_kept_game_size();
void jorp_page_load_game(std::uint8_t* bytes, int size);
// Keeps the record in the page's storage, replacing the one kept; no bytes forget it.
void jorp_page_keep_game(const std::uint8_t* bytes, int size);

// Ends the program with the exit code, once main has returned: the page hears of it through the
// module's onExit.
void jorp_page_exit(int exitCode);

// Starts an audio node on the page's audio context that fills its blocks through
// jorp_web_render_audio(audio, samples, count, askedAt, restarted), count at most `capacity`,
// before they play (`askedAt` on the game's clock, jorp_page_now, in milliseconds, no later than
// the block plays; nonzero `restarted`: the node is a new one, and the blocks given before were not
// played); a nonzero answer says the game is quiet: the node may stop asking until
// jorp_page_resume_audio, and pauses the context after a long silence. Returns the context's
// sample rate, or 0 when the page has no audio.
int jorp_page_open_audio(jorp::WebAudio* audio, float* samples, int capacity);
// Lets the paused audio context run again; nonzero `dropQueued`: the game was quiet, so what the
// node holds queued is silence, which the next blocks replace at once. Nonzero when the context
// was not running (paused after a long silence, or hidden): it comes back as a fresh output.
int jorp_page_resume_audio(int dropQueued);
void jorp_page_close_audio();
}
