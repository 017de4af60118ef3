/*
 * Draws the game's frame with WebGL, collecting quads in batch_ so that neighbours with the same
 * texture go out in one call. BeginFrame decides whether the frame goes straight to the canvas or
 * into picture_, Draw and ApplyLight add to it, and EndFrame sends the rest, scales picture_ into
 * the canvas if it was used, and lets the browser run when needed. Draw flushes before it changes
 * texture, because a batch is drawn with a single binding. While output_.draw is false these steps
 * do nothing.
 */
#include "engine/web/webgl_render_device.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/web/image_decoder.h"
#include "platform/letterbox.h"
#include "platform/log.h"
#include "platform/web/browser_turns.h"

namespace gw {

namespace {
constexpr int kWidth = 800, kHeight = 600;

// Positions in pixels of a target of `size`, y down; colour multiplies the texel.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
uniform vec2 size;
varying vec2 vTexel;
varying vec4 vColour;
void main() {
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
    vTexel = texel;
    vColour = colour;
})";

// A fragment shader in this GLSL version has no default float precision, so it must declare one.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vTexel;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(picture, vTexel) * vColour;
})";

// A failed compile is only logged and the shader is returned all the same; the link check in Start
// then turns it into a failure.
unsigned CompileShader(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        LogLine("a WebGL shader does not compile: %s", log);
    }
    return shader;
}

// Acts on the texture bound at the moment, so callers bind first.
void SetFilter(bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

std::unique_ptr<WebGlRenderDevice> WebGlRenderDevice::ForCanvas(const char* canvas, const WebOutput& output) {
    std::unique_ptr<WebGlRenderDevice> d(new WebGlRenderDevice(canvas, output));
    if (!d->Start()) return nullptr;
    return d;
}

// Builds everything that lasts as long as the device: context, program, vertex layout, white texel
// and off-screen picture. A false return makes ForCanvas drop the device, and the destructor
// cleans up.
bool WebGlRenderDevice::Start() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The canvas is opaque, so alpha left in it cannot let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    context_ = emscripten_webgl_create_context(canvas_, &attributes);
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        LogLine("no WebGL on the page's canvas");
        return false;
    }
    program_ = glCreateProgram();
    const unsigned vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect only at linking, so they are bound before it. The numbers 0,
    // 1 and 2 are those the vertex pointers below use.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texel");
    glBindAttribLocation(program_, 2, "colour");
    glLinkProgram(program_);
    // The program keeps them; they go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        LogLine("the WebGL program does not link");
        return false;
    }
    // Uniforms are set on the program in use, so this has to come before glUniform1i.
    glUseProgram(program_);
    projection_ = glGetUniformLocation(program_, "size");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // A vertex is eight floats, in the order Quad fills them: position at byte 0, texel at 8,
    // colour at 16. The pointers remember the buffer bound now, so Flush can refill that buffer
    // without setting them again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));

    // The light and the bars are drawn with a white texel, so one program
    // serves every draw.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(false);
    // Null data only reserves the storage; BeginFrame clears it before a frame is drawn into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogLine("no 800 x 600 picture to draw into");
        return false;
    }
    // Unbinds the off-screen picture, so framebuffer 0, the canvas, is current again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A busy frame holds a few thousand quads.
    batch_.reserve(6 * 4096);
    return true;
}

WebGlRenderDevice::~WebGlRenderDevice() {
    if (context_ <= 0) return;
    // GL calls act on the current context, so this device's own must be current before its objects
    // are deleted.
    emscripten_webgl_make_context_current(context_);
    // The canvas keeps its one WebGL context for the page's life: an engine
    // opened again draws in the same one, so nothing of this device stays.
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &picture_);
    glDeleteFramebuffers(1, &frameBuffer_);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
    emscripten_webgl_destroy_context(context_);
}

std::optional<DeviceTexture> WebGlRenderDevice::AddTexture(int width, int height, const std::uint8_t* rgba,
                                                           bool smooth) {
    unsigned name = 0;
    glGenTextures(1, &name);
    if (!name) return std::nullopt;
    glBindTexture(GL_TEXTURE_2D, name);
    // WebGL 1 draws textures of any size only clamped and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(smooth);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    batchTexture_ = 0;  // the binding changed under the batch
    const int id = nextId_++;
    textures_[id] = Texture{name, width, height};
    return DeviceTexture{id, width, height};
}

std::optional<DeviceTexture> WebGlRenderDevice::LoadTexture(std::span<const std::uint8_t> encoded,
                                                            bool smooth) {
    // The decoded image is needed only until AddTexture returns, as glTexImage2D copies the
    // pixels.
    const std::optional<ImageRGBA> image = DecodeImage(encoded);
    if (!image) return std::nullopt;
    return AddTexture(image->width, image->height, image->pixels.data(), smooth);
}

std::optional<DeviceTexture> WebGlRenderDevice::CreateTexture(const ImageRGBA& image) {
    // glTexImage2D is given no length and reads width * height * 4 bytes, so a shorter buffer
    // would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 4)
        return std::nullopt;
    return AddTexture(image.width, image.height, image.pixels.data(), true);
}

void WebGlRenderDevice::DestroyTexture(int id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Quads still waiting sample this texture, so they are drawn before it is deleted.
    if (batchTexture_ == it->second.name) Flush();
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

void WebGlRenderDevice::Flush() {
    if (!batch_.empty()) {
        // Binding happens here and not in Draw, so a binding changed in between does no harm to
        // the batch.
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        // Each flush gives the buffer new contents from its start, so the first vertex drawn is
        // always 0.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
        batch_.clear();
    }
}

// Only appends; the caller must have set batchTexture_ and flushed whatever needed another texture
// or blend mode.
void WebGlRenderDevice::Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                             float r, float g, float b, float a) {
    const Vertex tl{x, y, u0, v0, r, g, b, a}, tr{x + w, y, u1, v0, r, g, b, a};
    const Vertex bl{x, y + h, u0, v1, r, g, b, a}, br{x + w, y + h, u1, v1, r, g, b, a};
    // WebGL has no quad primitive, so each becomes two triangles, six vertices in all, sharing the
    // edge from bottom left to top right.
    batch_.insert(batch_.end(), {tl, tr, bl, bl, tr, br});
}

// The canvas's drawing buffer follows its size on the page in device
// pixels, so the one scaling is the GPU's.
void WebGlRenderDevice::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvas_, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A hidden canvas can measure 0, and the floor of 1 keeps the drawing buffer from being empty.
    // 800 CSS pixels at a ratio of 1.5 give 1200.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int nowW = 0, nowH = 0;
    emscripten_get_canvas_element_size(canvas_, &nowW, &nowH);
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // change.
    if (nowW != w || nowH != h) emscripten_set_canvas_element_size(canvas_, w, h);
    canvasWidth_ = w;
    canvasHeight_ = h;
    shown_ = Letterbox(w, h);
}

void WebGlRenderDevice::BeginFrame() {
    if (!output_.draw) return;
    FitCanvas();
    // At its own size the picture needs no scaling, and drawing it straight
    // into the canvas saves a pass over every pixel: without a GPU, a
    // quarter of the frame.
    straight_ = shown_.width == kWidth && shown_.height == kHeight;
    glClearColor(0, 0, 0, 1);
    if (straight_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, canvasWidth_, canvasHeight_);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL counts y from the bottom, while shown_.y counts from the top: on a canvas 901 high
        // with the picture at y 150, the viewport starts at 901 - 150 - 600 = 151. The bars
        // outside it were blackened by the clear.
        glViewport(shown_.x, canvasHeight_ - shown_.y - shown_.height, shown_.width, shown_.height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The game's coordinates stay 800 x 600 on both paths, because the viewport covers just the
    // picture. ShowPicture changes this uniform, so every frame sets it again.
    glUniform2f(projection_, kWidth, kHeight);
    glEnable(GL_BLEND);
    // Alpha has factors of its own to keep the target opaque: a half-transparent quad over alpha 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batchTexture_ = 0;
}

void WebGlRenderDevice::Draw(const QuadDraw& q) {
    if (!output_.draw) return;
    auto it = textures_.find(q.texture);
    if (it == textures_.end()) return;
    const Texture& t = it->second;
    // Flushing at each change of texture also keeps the quads in the order they were drawn, which
    // blending depends on.
    if (t.name != batchTexture_) {
        Flush();
        batchTexture_ = t.name;
    }
    const bool part = q.srcW > 0 && q.srcH > 0;
    float u0 = part ? float(q.srcX) / t.width : 0, v0 = part ? float(q.srcY) / t.height : 0;
    // Texture coordinates run from 0 to 1: srcX 32 and srcW 32 in a texture 128 wide give 0.25 to
    // 0.5. A source without a positive size takes the whole texture.
    float u1 = part ? float(q.srcX + q.srcW) / t.width : 1, v1 = part ? float(q.srcY + q.srcH) / t.height : 1;
    // Exchanging left and right mirrors the picture while the quad stays in place.
    if (q.flipX) std::swap(u0, u1);
    Quad(q.x, q.y, q.w, q.h, u0, v0, u1, v1, q.r, q.g, q.b, std::clamp(q.alpha, 0.0f, 1.0f));
}

void WebGlRenderDevice::ApplyLight(float lightR, float lightG, float lightB) {
    if (!output_.draw) return;
    if (lightR >= 1 && lightG >= 1 && lightB >= 1) return;
    // Quads already waiting need the normal blending, so they go out before it changes.
    Flush();
    // Everything so far times the light: destination = destination * source.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    // White leaves the vertex colour, which is the light, as the whole source.
    batchTexture_ = white_;
    Quad(0, 0, kWidth, kHeight, 0, 0, 1, 1, std::clamp(lightR, 0.0f, 1.0f), std::clamp(lightG, 0.0f, 1.0f),
         std::clamp(lightB, 0.0f, 1.0f), 1);
    // The light quad must be drawn while multiplying is still set; the line below then restores
    // BeginFrame's blending for later quads.
    Flush();
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The picture scaled into the canvas.
void WebGlRenderDevice::ShowPicture() {
    const int w = canvasWidth_, h = canvasHeight_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // shown_ is in canvas pixels, so for this one quad the projection is too.
    glUniform2f(projection_, static_cast<float>(w), static_cast<float>(h));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The picture replaces what is below it, so its pixels need no blending.
    glDisable(GL_BLEND);
    const PictureRect& p = shown_;
    glBindTexture(GL_TEXTURE_2D, picture_);
    // Works on picture_, bound just above: nearest for a whole multiple, linear otherwise.
    SetFilter(!WholeMultiple(p));
    // The picture's first row is the top one, which GL keeps last.
    batchTexture_ = picture_;
    Quad(float(p.x), float(p.y), float(p.width), float(p.height), 0, 1, 1, 0, 1, 1, 1, 1);
    // Drawn before blending is switched on again, and while picture_ is the batch's texture.
    Flush();
    glEnable(GL_BLEND);
}

void WebGlRenderDevice::EndFrame() {
    // Frames not drawn give the browser no turn: whoever stopped the
    // drawing gives it one when it wants.
    if (!output_.draw) return;
    Flush();
    if (!straight_) ShowPicture();
    // The browser shows the canvas on its next turn. A frame on time has
    // had one while it waited for its start; a late one asks for it here,
    // or the page would stop answering.
    if (BrowserTurns() == turnsAtLastFrame_) GiveBrowserATurn(0);
    // Counted after the turn above, so that a turn given here is not taken next time for one the
    // following frame had by itself.
    turnsAtLastFrame_ = BrowserTurns();
}

// Clears the canvas, bars included, whatever the viewport is, and leaves picture_ alone. The
// browser shows it on its next turn.
void WebGlRenderDevice::Wipe(float r, float g, float b) {
    if (!output_.draw) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool WebGlRenderDevice::ReadFrame(ImageRGBA& out) {
    out.width = kWidth;
    out.height = kHeight;
    out.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A frame drawn straight is in the canvas until the browser shows it.
    glBindFramebuffer(GL_FRAMEBUFFER, straight_ ? 0 : frameBuffer_);
    // On the straight path the picture sits inside the canvas, so reading starts at its lower left
    // corner, with y turned as in BeginFrame; picture_ starts at 0, 0.
    const int left = straight_ ? shown_.x : 0, bottom = straight_ ? canvasHeight_ - shown_.y - kHeight : 0;
    glReadPixels(left, bottom, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads from the bottom row up.
    const std::size_t row = std::size_t(kWidth) * 4;
    std::vector<std::uint8_t> swap(row);
    // Turns the image over in place by exchanging rows: 0 with 599, 1 with 598, up to 299 with
    // 300. Going past the middle would swap them back.
    for (int y = 0; y < kHeight / 2; ++y) {
        std::uint8_t* a = &out.pixels[std::size_t(y) * row];
        std::uint8_t* b = &out.pixels[std::size_t(kHeight - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace gw
