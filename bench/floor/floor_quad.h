// The trivial floor the benches set beside the game: one full-screen textured quad through the
// simplest program there is. Plain GLES calls only, so that the bare floor program can draw it too.
#pragma once
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Plain GL names with no destructor: copies share the same objects, so only one of them may go to
// deleteFloorQuad. Zero names are ignored on deletion, which makes a default one harmless to
// delete.
struct FloorQuad {
  GLuint program = 0, vao = 0, vbo = 0, texture = 0;
  bool linked = false;
};

inline FloorQuad makeFloorQuad() {
  // Positions are already in clip space, and uv maps -1 to 0 and 1 to 1, so the texture spans the
  // target exactly once.
  const char* vs = "#version 300 es\nlayout(location=0) in vec2 p;out vec2 uv;\n"
                   "void main(){uv=p*0.5+0.5;gl_Position=vec4(p,0.0,1.0);}\n";
  const char* fs = "#version 300 es\nprecision mediump float;in vec2 uv;uniform sampler2D t;out vec4 c;\n"
                   "void main(){c=texture(t,uv);}\n";
  auto shader = [](GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
  };
  FloorQuad q;
  q.program = glCreateProgram();
  const GLuint v = shader(GL_VERTEX_SHADER, vs), f = shader(GL_FRAGMENT_SHADER, fs);
  glAttachShader(q.program, v);
  glAttachShader(q.program, f);
  glLinkProgram(q.program);
  // The program still has both shaders attached, so GL only marks them here and frees them along
  // with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(q.program, GL_LINK_STATUS, &ok);
  q.linked = ok != 0;
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &q.vao);
  glGenBuffers(1, &q.vbo);
  glBindVertexArray(q.vao);
  glBindBuffer(GL_ARRAY_BUFFER, q.vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  std::vector<uint8_t> px(256 * 256 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 37 % 251);
  glGenTextures(1, &q.texture);
  glBindTexture(GL_TEXTURE_2D, q.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // The default minifying filter reads mipmaps; with just level 0 uploaded the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return q;
}

// Leaves blending and depth testing off and the program and texture bound; viewport and clearing
// are the caller's.
inline void drawFloorQuad(const FloorQuad& q) {
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(q.program);
  glBindTexture(GL_TEXTURE_2D, q.texture);
  glBindVertexArray(q.vao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

inline void deleteFloorQuad(FloorQuad& q) {
  glDeleteProgram(q.program);
  glDeleteBuffers(1, &q.vbo);
  glDeleteVertexArrays(1, &q.vao);
  glDeleteTextures(1, &q.texture);
  q = {};
}
