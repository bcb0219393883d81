#include "platform/render/gl/gl_scene_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_texture_cache.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

constexpr int kBillboardFloats = 11;  // position 3, uv 2, colour 4, local 2
constexpr int kMaxBillboards = 4096;
constexpr float kInvisibleAlpha = 0.002f;

float peak(Rgba c) { return std::max(c.r, std::max(c.g, c.b)); }

// Half the largest side of a unit mesh as drawn.
float radiusOf(const GameObject& go, const MeshRenderer& mr) {
  const Vec3 s = go.transform.lossyScale() * mr.displayScale;
  return 0.5f * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}

}  // namespace

bool GlScenePass::init() {
  quad_ = Mesh::quad();
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(float)) * kBillboardFloats * 4 * kMaxBillboards, nullptr,
               GL_STREAM_DRAW);
  std::vector<GLushort> idx;
  idx.reserve(6 * kMaxBillboards);
  for (int q = 0; q < kMaxBillboards; ++q) {
    const int b = q * 4;
    for (int i : {b, b + 1, b + 2, b, b + 2, b + 3}) idx.push_back(GLushort(i));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = kBillboardFloats * sizeof(float);
  auto attrib = [&](GLuint slot, int n, int offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
  };
  attrib(gl_attr::kPosition, 3, 0);
  attrib(gl_attr::kUv, 2, 3);
  attrib(gl_attr::kColor, 4, 5);
  attrib(gl_attr::kLocal, 2, 9);
  glBindVertexArray(0);
  billboard_.reserve(size_t(kBillboardFloats) * 4 * 512);
  return particleVao_ && particleVbo_ && particleIbo_;
}

void GlScenePass::release() {
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
  particleVao_ = particleVbo_ = particleIbo_ = 0;
}

MeshLook GlScenePass::lookOf(const Material& m) {
  switch (m.shader) {
    case ShaderKind::Lit: return m.seeThrough() ? kMeshTranslucentNear : kMeshLit;
    case ShaderKind::Unlit:
    case ShaderKind::Particle:
    case ShaderKind::Sprite: break;
  }
  return kMeshFlat;
}

bool GlScenePass::isTransparent(const Material& m) {
  return m.transparent || m.seeThrough() || m.shader == ShaderKind::Particle ||
         m.color().a < 0.999f;
}

namespace {

// Part of a template's tree: what play copies out when it needs one (an explosion).
bool inTemplate(const GameObject& go) {
  const GameObject* top = &go;
  while (top->parent()) top = top->parent();
  return top->isTemplate();
}

}  // namespace

void GlScenePass::gather(Scene& scene, bool withTemplates) {
  opaque_.clear();
  transparent_.clear();
  auto depthOf = [&](Vec3 p) { return Vec3::dot(p - frame_.camPos, frame_.camForward); };
  for (const auto& holder : scene.objects()) {
    GameObject* go = holder.get();
    if (!go->activeInHierarchy() && !(withTemplates && inTemplate(*go))) continue;
    for (const auto& c : go->components()) {
      if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
        if (!mr->enabled || !mr->mesh) continue;
        const Material* mat = mr->sharedMaterial.get();
        const Vec3 pos = go->transform.position() + mr->displayOffset;
        const Item item{Kind::Mesh, mr, go, depthOf(pos), mr->sortingOrder};
        const float radius = radiusOf(*go, *mr);
        if (!mat || !isTransparent(*mat)) {
          opaque_.push_back(item);
        } else if (mat->color().a <= kInvisibleAlpha) {
          continue;  // faded out completely: no surface, no glow
        } else if (mat->seeThrough()) {
          // Its far side sorts at its back and its near side at its front, so whatever is
          // inside the body is drawn between the two and seen through the near side.
          transparent_.push_back({Kind::FarSide, mr, go, item.depth + radius, mr->sortingOrder});
          transparent_.push_back({Kind::Mesh, mr, go, item.depth - radius, mr->sortingOrder});
        } else {
          // By its front, like a see-through body's near side: a shell around one (the ball's
          // halo) still draws over it.
          transparent_.push_back({Kind::Mesh, mr, go, item.depth - radius, mr->sortingOrder});
        }
        // Emission above 1 is HDR: a soft additive halo lets it bloom past the silhouette.
        if (mat && mat->shader == ShaderKind::Lit && peak(mat->GetColor("_EmissionColor")) > 1.0f)
          transparent_.push_back({Kind::Glow, mr, go, item.depth + radius, mr->sortingOrder});
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
        if (!sr->enabled || sr->color.a <= kInvisibleAlpha) continue;
        transparent_.push_back({Kind::Sprite, sr, go, depthOf(go->transform.position()), sr->sortingOrder});
      }
    }
  }
  for (const ParticleSystem* ps : scene.render().particleSystems()) {
    GameObject* go = ps->gameObject();
    if (!go || ps->particles().empty() || !go->activeInHierarchy()) continue;
    Vec3 mean{};
    for (const Particle& p : ps->particles()) mean += p.position;
    mean = mean / float(ps->particles().size());
    transparent_.push_back({Kind::Particles, ps, go, depthOf(mean), 0});
  }
  // Solids near to far, so what lies behind fails the depth test before it is shaded.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // Far to near within a sorting order; stable, so equal depths keep scene order.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
}

void GlScenePass::useMeshProgram(const GlMeshProgram& p) {
  if (boundProgram_ == p.id) return;
  boundProgram_ = p.id;
  glUseProgram(p.id);
  if (!p.id) return;
  // What stays the same all frame goes in once per program, when it is first used.
  if (std::find(primed_.begin(), primed_.end(), p.id) != primed_.end()) return;
  primed_.push_back(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, frame_.viewProj.m);
  glUniform3f(p.camPos, frame_.camPos.x, frame_.camPos.y, frame_.camPos.z);
  glUniform3f(p.sky, frame_.sky.r, frame_.sky.g, frame_.sky.b);
  glUniform3f(p.equator, frame_.equator.r, frame_.equator.g, frame_.equator.b);
  glUniform3f(p.ground, frame_.ground.r, frame_.ground.g, frame_.ground.b);
  glUniform3f(p.lightDir, frame_.lightDir.x, frame_.lightDir.y, frame_.lightDir.z);
  glUniform3f(p.lightColor, frame_.lightColor.x, frame_.lightColor.y, frame_.lightColor.z);
  glUniform4f(p.fogColor, frame_.fogColor.r, frame_.fogColor.g, frame_.fogColor.b, frame_.fog ? 1.0f : 0.0f);
  glUniform2f(p.fogRange, frame_.fogStart, frame_.fogScale);
  glUniform2f(p.toNdc, frame_.toNdc.x, frame_.toNdc.y);
  glUniform1i(p.tex, 0);
  glUniform4f(p.uvRect, 0, 0, 1, 1);
  const Vec3 studio = (frame_.camUp * 0.55f - frame_.camRight * 0.4f - frame_.camForward * 0.73f).normalized();
  glUniform3f(p.studioDir, studio.x, studio.y, studio.z);
}

void GlScenePass::drawMesh(const Item& item, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures,
                           Pass pass) {
  const auto* mr = static_cast<const MeshRenderer*>(item.what);
  const GlMeshBuffers* buffers = nullptr;
  if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(mr)) buffers = meshes.deformed(*skinned);
  else buffers = meshes.get(mr->mesh);
  if (!buffers) return;

  static const Material kDefault;
  const Material& mat = mr->sharedMaterial ? *mr->sharedMaterial : kDefault;
  const Transform& t = item.object->transform;
  const Quat rot = t.rotation();
  const Vec3 scale = t.lossyScale() * mr->displayScale;
  const GlMat4 model = GlMat4::trs(t.position() + mr->displayOffset, rot, scale);
  const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (outOfView(model.transformPoint(buffers->boundsCentre), buffers->boundsRadius * grow)) return;
  const GlMat3 normalMat = GlMat3::normalMatrix(rot, scale);

  const Rgba base = mat.color();
  const Rgba emission = mat.GetColor("_EmissionColor");
  const GLuint tex = textures.get(mat.texture);
  // A look pays per pixel only for what it has.
  const SurfaceLook& k = mat.look;
  unsigned variant = tex != 0 ? mesh_variant::kTextured : 0;
  if (k.stripes > 0 || k.outline > 0 || k.rim > 0) variant |= mesh_variant::kMarks;
  if (k.vignette > 0) variant |= mesh_variant::kEdgeTint;
  // A program not linked yet (a warm-up holds links back) or refused by the driver draws nothing.
  auto use = [&](const GlMeshProgram& p) {
    useMeshProgram(p);
    if (!p.id) return;
    glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, normalMat.m);
    glUniform4f(p.color, base.r, base.g, base.b, base.a);
    glUniform3f(p.emission, emission.r, emission.g, emission.b);
    glUniform1f(p.gloss, mat.glossiness);
    glUniform4f(p.uvRect, 0, 0, 1, 1);
    glUniform4f(p.body, k.translucency, k.thickness, k.innerLight, k.glowTint);
    glUniform4f(p.accent, k.sheen, k.highlight, k.rim, k.outline);
    glUniform4f(p.marks, k.stripes, k.stripeWidth, 0, k.haze);
    glUniform4f(p.vignette, k.vignetteColor.r, k.vignetteColor.g, k.vignetteColor.b, k.vignette);
    glUniform4f(p.rimColor, k.rimColor.r, k.rimColor.g, k.rimColor.b, k.rimColor.a);
    glUniform4f(p.outlineColor, k.outlineColor.r, k.outlineColor.g, k.outlineColor.b, k.outlineWidth);
    glUniform3f(p.shade, k.shade.r, k.shade.g, k.shade.b);
    glUniform3f(p.scale, std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  };
  if (tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  glBindVertexArray(buffers->vao);
  auto drawOnce = [&] {
    if (!boundProgram_) return;
    glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  };
  MeshLook look = lookOf(mat);
  if (look == kMeshLit && buffers->faceted) look = kMeshLitFaceted;
  // A texture and marks change within a triangle: only a plain surface can be lit at its corners.
  if ((look == kMeshLit || look == kMeshLitFaceted) && k.lightAtCorners &&
      (variant & (mesh_variant::kTextured | mesh_variant::kMarks)) == 0)
    look = kMeshLitAtCorners;
  if (pass == Pass::Solid) {
    use(shaders.mesh(look, variant));
    drawOnce();
  } else if (mat.seeThrough()) {
    // The far wall through the near one: the body reads as a volume, not a tinted shell.
    use(shaders.mesh(pass == Pass::FarSide ? kMeshTranslucentFar : kMeshTranslucentNear, variant));
    // The far wall keeps only what faces away, the near one only what faces the camera: a
    // triangle of the other side would reach a wall only where its smoothed normals graze past
    // the silhouette (the far wall fades to nothing there; the near one is covered twice).
    // Culled, the rasteriser never sets it up nor shades it only to discard.
    const bool cull = buffers->outwardWinding != 0;
    if (cull) {
      // The view turns the world's handedness over, as a mirrored body does once more.
      const bool mirrored = scale.x * scale.y * scale.z < 0;
      glFrontFace((buffers->outwardWinding > 0) == mirrored ? GL_CCW : GL_CW);
      glCullFace(pass == Pass::FarSide ? GL_FRONT : GL_BACK);
      glEnable(GL_CULL_FACE);
    }
    drawOnce();
    if (cull) {
      glDisable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
    }
  } else {
    use(shaders.mesh(look, variant));
    // A fading solid shows only its nearest surface: lay its depth down first, then blend.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    drawOnce();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDepthMask(GL_FALSE);
    drawOnce();
  }
  glBindVertexArray(0);
}

bool GlScenePass::outOfView(Vec3 c, float radius) const {
  for (const auto& p : frame_.sides)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return true;
  return false;
}

void GlScenePass::drawSprite(const Item& item, const GlShaders& shaders, GlMeshCache& meshes,
                             GlTextureCache& textures) {
  const auto* sr = static_cast<const SpriteRenderer*>(item.what);
  const GlMeshBuffers* buffers = meshes.get(quad_);
  if (!buffers) return;
  const Transform& t = item.object->transform;
  const Quat rot = t.rotation();
  const Vec3 s = t.lossyScale() * sr->displayScale;
  const Vec3 scale{s.x * sr->size.x, s.y * sr->size.y, s.z};
  const GlMat4 model = GlMat4::trs(t.position(), rot, scale);
  // The quad's corners are half its size out along its two sides.
  if (outOfView(t.position(), 0.5f * std::sqrt(scale.x * scale.x + scale.y * scale.y))) return;
  const GlMat3 normalMat = GlMat3::normalMatrix(rot, scale);
  const GLuint tex = sr->sprite ? textures.get(sr->sprite->texture) : 0;
  const Rect uv = sr->sprite ? sr->sprite->uv : Rect{0, 0, 1, 1};

  const GlMeshProgram& p = shaders.mesh(kMeshFlat, tex != 0 ? mesh_variant::kTextured : 0u);
  if (!p.id) return;
  useMeshProgram(p);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, normalMat.m);
  glUniform4f(p.color, sr->color.r, sr->color.g, sr->color.b, sr->color.a);
  glUniform3f(p.emission, 0, 0, 0);
  glUniform4f(p.uvRect, uv.x, uv.y, uv.width, uv.height);
  if (tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  if (sr->additive) glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(buffers->vao);
  glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  glBindVertexArray(0);
  if (sr->additive) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlScenePass::addBillboard(Vec3 c, float half, float rotationDeg, Vec3 stretch, Rgba col, float kind,
                               float flip) {
  Vec3 a1, a2;
  const float len = stretch.length();
  if (len > 1e-4f) {
    const Vec3 dir = stretch / len;
    a1 = dir * (half * (1 + 0.08f * len));
    a2 = Vec3::cross(frame_.camForward, dir).normalized() * half;
  } else {
    const float r = rotationDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    a1 = (frame_.camRight * cs + frame_.camUp * sn) * half;
    a2 = (frame_.camUp * cs - frame_.camRight * sn) * half;
    // A strip of paper turning about its long axis shows its edge now and then.
    if (kind > 1.5f) a2 = a2 * std::max(0.12f, std::fabs(flip));
  }
  const Vec3 corners[4] = {c - a1 - a2, c + a1 - a2, c + a1 + a2, c - a1 + a2};
  const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const float v[kBillboardFloats] = {corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], col.r, col.g, col.b,
                                       col.a, kind, flip};
    billboard_.insert(billboard_.end(), v, v + kBillboardFloats);
  }
}

void GlScenePass::flushBillboards(const GlShaders& shaders, bool additive) {
  if (billboard_.empty()) return;
  const GlParticleProgram& p = shaders.particle();
  if (!p.id) {
    billboard_.clear();
    return;
  }
  glUseProgram(p.id);
  boundProgram_ = p.id;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, frame_.viewProj.m);
  glUniform3f(p.camPos, frame_.camPos.x, frame_.camPos.y, frame_.camPos.z);
  glUniform4f(p.fogColor, frame_.fogColor.r, frame_.fogColor.g, frame_.fogColor.b, frame_.fog ? 1.0f : 0.0f);
  glUniform2f(p.fogRange, frame_.fogStart, frame_.fogScale);
  glUniform1i(p.additive, additive ? 1 : 0);
  glBlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const size_t perQuad = size_t(kBillboardFloats) * 4;
  for (size_t start = 0; start < billboard_.size(); start += perQuad * kMaxBillboards) {
    const size_t count = std::min(billboard_.size() - start, perQuad * kMaxBillboards);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(float)), billboard_.data() + start);
    glDrawElements(GL_TRIANGLES, GLsizei(count / perQuad * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  billboard_.clear();
}

void GlScenePass::drawParticles(const Item& item, const GlShaders& shaders) {
  // Billboards of one blend wait for the next ones: what comes next in the far-to-near order
  // and blends the same way is one draw with them, drawn in the same order.
  auto blendWith = [&](bool additive) {
    if (additive != pendingAdditive_) flushBillboards(shaders, pendingAdditive_);
    pendingAdditive_ = additive;
  };
  if (item.kind == Kind::Glow) {
    blendWith(true);
    const auto* mr = static_cast<const MeshRenderer*>(item.what);
    const Rgba e = mr->sharedMaterial->GetColor("_EmissionColor");
    const float pk = peak(e);
    const float strength = std::min((pk - 1.0f) * 0.35f + 0.15f, 0.6f);
    const Rgba glow{e.r / pk * strength, e.g / pk * strength, e.b / pk * strength, 1};
    addBillboard(item.object->transform.position() + mr->displayOffset, radiusOf(*item.object, *mr) * 2.2f, 0, {}, glow, 1);
    return;
  }
  const auto* ps = static_cast<const ParticleSystem*>(item.what);
  Rgba tint = Rgba::white();
  bool additive = false;
  if (ps->material) {
    tint = ps->material->color();
    // Particles with an emission colour are light, not matter: they add up instead of covering.
    additive = peak(ps->material->GetColor("_EmissionColor")) > 0;
  }
  blendWith(additive);
  for (const Particle& p : ps->particles()) {
    Rgba c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    if (c.a <= kInvisibleAlpha || p.size <= 0) continue;
    Vec3 stretch{};
    if (ps->stretch) stretch = p.velocity - frame_.camForward * Vec3::dot(p.velocity, frame_.camForward);
    if (ps->paper) {
      addBillboard(p.position, p.size * 0.5f, p.rotation, {}, c, 2, std::cos(p.rotation * 2.3f * kDeg2Rad));
      continue;
    }
    addBillboard(p.position, p.size * 0.5f, p.rotation, stretch, c, 0);
  }
}

void GlScenePass::draw(Scene& scene, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures,
                       int width, int height, bool withTemplates) {
  drawCalls_ = 0;
  boundProgram_ = 0;
  primed_.clear();
  const Camera* cam = scene.mainCamera();
  if (!cam || width <= 0 || height <= 0) return;

  const Transform& ct = cam->gameObject()->transform;
  const Quat camRot = ct.rotation();
  frame_.camPos = ct.position();
  frame_.camRight = camRot * Vec3{1, 0, 0};
  frame_.camUp = camRot * Vec3{0, 1, 0};
  frame_.camForward = camRot * Vec3{0, 0, 1};
  frame_.toNdc = {2.0f / float(width), 2.0f / float(height)};
  frame_.viewProj = GlMat4::perspective(cam->fieldOfView, float(width) / float(height), cam->nearClip, cam->farClip) *
                    GlMat4::view(frame_.camPos, camRot);
  // Each side of the view from the rows of its projection, scaled so that a point's value is
  // its distance inside. Unseen draws keep everything: they are there to make the driver's code.
  frame_.sides.clear();
  if (!withTemplates) {
    const GlMat4& v = frame_.viewProj;
    for (int row = 0; row < 3; ++row)
      for (float sign : {1.0f, -1.0f}) {
        std::array<float, 4> p;
        for (int col = 0; col < 4; ++col) p[size_t(col)] = v.at(3, col) + sign * v.at(row, col);
        const float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (n <= 0) continue;
        for (float& x : p) x /= n;
        frame_.sides.push_back(p);
      }
  }

  const Environment& env = scene.environment();
  frame_.fog = env.fog;
  frame_.fogColor = env.fogColor;
  frame_.fogStart = env.fogStart;
  // The programs multiply by the range's reciprocal rather than divide on every pixel.
  frame_.fogScale = 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f);
  frame_.sky = env.ambientLight;
  frame_.equator = env.ambientEquatorColor;
  frame_.ground = env.ambientGroundColor;
  Vec3 travel = env.keyLightDirection;
  Rgba lightColor = env.keyLightColor;
  float intensity = env.keyLightIntensity;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (const Light* l = o->GetComponent<Light>()) {
      travel = o->transform.rotation() * Vec3{0, 0, 1};
      lightColor = l->color;
      intensity = l->intensity;
      break;
    }
  }
  frame_.lightDir = (-travel).normalized();
  frame_.lightColor = {lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity};

  gather(scene, withTemplates);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // procedural meshes do not agree on winding; depth sorts it out
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const Item& item : opaque_) drawMesh(item, shaders, meshes, textures, Pass::Solid);
  if (flushAfterSolids_) glFlush();

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  billboard_.clear();
  for (const Item& item : transparent_) {
    if (item.kind != Kind::Particles && item.kind != Kind::Glow) flushBillboards(shaders, pendingAdditive_);
    switch (item.kind) {
      case Kind::Mesh: drawMesh(item, shaders, meshes, textures, Pass::Blended); break;
      case Kind::FarSide: drawMesh(item, shaders, meshes, textures, Pass::FarSide); break;
      case Kind::Sprite: drawSprite(item, shaders, meshes, textures); break;
      case Kind::Particles:
      case Kind::Glow: drawParticles(item, shaders); break;
    }
  }
  flushBillboards(shaders, pendingAdditive_);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void GlScenePass::drawUnseen(Scene& scene, const GlShaders& shaders, GlMeshCache& meshes, GlTextureCache& textures,
                             int width, int height) {
  // Every draw goes through as in a real frame, with the same textures and blend and depth
  // state, so the driver makes the same code for it; the empty scissor keeps every pixel. The
  // templates too: play's first burst copies its explosion out of one.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  draw(scene, shaders, meshes, textures, width, height, true);
  glDisable(GL_SCISSOR_TEST);
}

void GlScenePass::drawUnseenParticles(const GlShaders& shaders) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  addBillboard(frame_.camPos + frame_.camForward, 0.5f, 0, {}, Rgba::white(), 0);
  flushBillboards(shaders, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
