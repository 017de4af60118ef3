// The calls the game makes into its page, written in web/gravewake_library.js.
#pragma once

#include <cstdint>

extern "C" {
int gw_audio_open();
void gw_audio_load(int id, const std::uint8_t* bytes, int size);
void gw_audio_free(int id);
void gw_audio_voice(int id, int sound);
void gw_audio_destroy_voice(int id);
void gw_audio_play(int id, int loops);
void gw_audio_stop(int id);
int gw_audio_playing(int id);
void gw_audio_volume(int id, float volume);

// The player's files: `folder` kept in IndexedDB (IDBFS). Waits (ASYNCIFY)
// until the stored files are there; 0 when the browser keeps nothing, and
// the game then saves for this visit only. Every rename into the folder (the
// last step of each save) writes it back in one IndexedDB transaction, so a
// tab closed during a save keeps the old files or the new ones, whole.
int gw_mount_saves(const char* folder);

int gw_open_link(const char* target);
int gw_confirm(const char* caption, const char* text, int yesNo);
void gw_set_cursor(const char* canvas, int show);
int gw_screen_width();
int gw_screen_height();

// The world server, by the browser's fetch, which never waits: a call is
// started, then asked about between frames until it is over, then ended.
// `size` is the body of a POST, -1 for a GET. No redirect is followed and no
// cookie sent; an answer longer than `maxBody` or later than `timeoutMs`
// fails. Its id is never 0.
int gw_http_start(const char* method, const char* url, const std::uint8_t* body, int size, int maxBody,
                  int timeoutMs);
// -1 while under way, 0 when no whole answer came, else the HTTP status.
int gw_http_status(int call);
int gw_http_body_size(int call);
void gw_http_body(int call, std::uint8_t* into);
// Forgets the call, stopping it when still under way.
void gw_http_end(int call);
// The world server the page plays for (by default the page's own), and
// whether the player asked it to reach the network only to send a result.
int gw_score_server(char* into, int room);
int gw_page_offline();

void gw_tell_page(const char* what, int status);
// After every frame drawn: how many so far, the screen that owns input and the score.
void gw_tell_frame(int frames, const char* state, int score);

// The watch page. Its speed, read before every frame: 0 paused, else how
// many times the run's own.
int gw_watch_speed();
// The frame of the run it asks to go to (a restart is frame 0), taken
// once; -1 when it asks nothing.
int gw_watch_seek();
// Where the run stands: its frame of all, the score, and whether it is
// being played fast to a frame without being shown.
void gw_watch_frame(int frame, int frames, int score, int seeking);
// The run is over: played to its end as recorded (whole), or what went wrong.
void gw_watch_end(int whole, int score, const char* digest, const char* trouble);
}
