/*
 * Holds the GLSL text for the scene's meshes, depth pass, sky and particles, for the interface,
 * and for bloom and the final picture. The stages of one program meet by name: a fragment body's
 * inputs must be outputs of the vertex body it is linked with, and both need the same LIT, FLAT,
 * TEXTURED and SHADOWS switches, which add or remove those outputs. kFog has no main and must be
 * placed ahead of kMeshFragment and kParticleVertex, which call fogFactor. The full-screen bodies
 * take vUv from kFullscreenVertex; the composite adds a bloom picture to the scene. Uniform names
 * match the list in GlProgram.h.
 */
#pragma once
// Shader bodies without a version line; GlProgram puts the desktop or ES header
// in front. Kept to what GLSL ES 3.0 also has.
//
// Choices that hold for a whole draw (fog mode, soft shadows, flat shading, each
// post effect) are compile-time switches, one program per combination in use: a
// software rasteriser runs both sides of every branch, even on a uniform.

namespace engine::gl::source {

// UVs are scaled, then shifted: a transform of (2, 2, 0.5, 0) takes u = 0.25 to 1.0. The normal
// goes out unnormalised because interpolation would shorten it anyway, so the fragment stage does
// that. The shadow offset grows from 0.5 times uShadowParams.z on a face turned to the light to
// 3.5 times on one edge-on to it: 0.02 m gives 0.01 to 0.07 m. This needs uLightDir at unit
// length. vShadowPos drops w, so uShadowMatrix must be affine and end in the 0 to 1 range of the
// map. A zero normal simply gets no offset.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
// Only what the fragments read is passed on: a software rasteriser interpolates
// every output at every pixel.
out vec3 vWorldPos;
#if defined(LIT) && !defined(FLAT)
#define NORMAL
out vec3 vNormal;
#endif
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams; // strength, texel in uv, normal offset in m, depth bias
uniform vec3 uLightDir;     // towards the light
out vec3 vShadowPos;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = uNormalMatrix * aNormal;
  vWorldPos = world.xyz;
#ifdef NORMAL
  vNormal = normal;
#endif
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef SHADOWS
  float len = length(normal);
  vec3 n = len > 0.0 ? normal / len : vec3(0.0);
  // Looking the shadow up a little off the surface keeps it from shadowing itself;
  // a face the light grazes (a wall along the sun) spans many depths in one texel,
  // so it steps further off.
  float graze = 1.0 - abs(dot(n, uLightDir));
  vShadowPos = (uShadowMatrix * vec4(world.xyz + n * (uShadowParams.z * (0.5 + 3.0 * graze)), 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// FOG_MODE fixes the mode; without it the mode is read from uFog.x.
inline constexpr const char* kFog = R"(
uniform vec4 uFog; // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uFogColor;
float fogFactor(float d) {
#if defined(FOG_MODE) && FOG_MODE == 0
  return 1.0;
#elif defined(FOG_MODE) && FOG_MODE == 1
  return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
#elif defined(FOG_MODE) && FOG_MODE == 2
  return exp(-uFog.w * d);
#elif defined(FOG_MODE) && FOG_MODE == 3
  float e = uFog.w * d;
  return exp(-e * e);
#else
  if (uFog.x < 0.5) return 1.0;
  if (uFog.x < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  if (uFog.x < 2.5) return exp(-uFog.w * d);
  float e = uFog.w * d;
  return exp(-e * e);
#endif
}
)";

// shadowAt returns 1 for lit and 0 for shadowed. The rim fade runs from 0.8 to 1.0 of the half
// width: at p.x = 0.95, edge is 0.9 and the shadow counts half; past the rim or the far depth the
// point is lit without a lookup. uShadowParams.x then scales the result, so strength 0.6 leaves
// 0.4 of the direct light in full shadow, while ambient is untouched. In the FLAT case the order
// of the cross product sets the normal's sign: with x right, y up and z away from the eye it faces
// the viewer. Emission is added before the fog, so fog hides it too.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
#if defined(LIT) && !defined(FLAT)
in vec3 vNormal;
#endif
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uCameraPos;
#ifdef LIT
uniform vec3 uLightDir; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uSpecular; // strength, exponent
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;
uniform float uReceive;
in vec3 vShadowPos;
float shadowAt(vec3 p) {
  if (uReceive < 0.5) return 1.0;
  vec2 edge = abs(p.xy - 0.5) * 2.0;
  // Fade out towards the rim of the map instead of cutting off.
  float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
  if (fade >= 1.0 || p.z >= 1.0) return 1.0;
  float z = p.z - uShadowParams.w;
#ifdef SOFT_SHADOWS
  float t = uShadowParams.y;
  float s = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-0.9, -0.4) * t, z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(0.4, -0.9) * t, z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(0.9, 0.4) * t, z)) +
                    texture(uShadowMap, vec3(p.xy + vec2(-0.4, 0.9) * t, z)));
#else
  float s = texture(uShadowMap, vec3(p.xy, z));
#endif
  return mix(s, 1.0, fade);
}
#endif
void main() {
#ifdef TEXTURED
  vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
  vec4 base = uColor * vColor;
#endif
#ifdef LIT
#ifdef FLAT
  vec3 n = normalize(cross(dFdy(vWorldPos), dFdx(vWorldPos)));
#else
  float len = length(vNormal);
  vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  if (!gl_FrontFacing) n = -n;
#endif
  float ndl = max(dot(n, uLightDir), 0.0);
  float lit = 1.0;
#ifdef SHADOWS
  lit = mix(1.0, shadowAt(vShadowPos), uShadowParams.x);
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient + uLightColor * (ndl * lit));
#ifdef SPECULAR
  if (ndl > 0.0) {
    vec3 h = normalize(uLightDir + normalize(uCameraPos - vWorldPos));
    color += uLightColor * (uSpecular.x * lit * pow(max(dot(n, h), 0.0), uSpecular.y));
  }
#endif
  color += uEmission;
#else
  vec3 color = base.rgb + uEmission;
#endif
  // Per pixel: a face can be far larger than the fog's reach (a test pad).
  color = mix(uFogColor, color, fogFactor(length(vWorldPos - uCameraPos)));
  fragColor = vec4(color, base.a);
}
)";

// Reads only the position, at the same location 0 as kMeshVertex, so the same vertex layout serves
// both. The brackets keep this to two matrix-by-vector products; without them GLSL multiplies from
// the left and would build a full matrix product for each vertex. It is also the order kMeshVertex
// uses to reach gl_Position.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Depth is written by the fixed pipeline from gl_Position, so nothing is left to compute, but an
// ES program does not link without a fragment stage. With no texture read and no discard, a
// see-through texel leaves the same depth as a solid one.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A triangle covering the screen, from the vertex index alone.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vNdc;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray from the near to the far plane is linear across the screen (perspective or
// not), so the corners' rays interpolate exactly and each pixel only normalises.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both gradients start at uSkyHorizon, so they meet without a seam at y = 0. The square root makes
// the ground colour come in fast: y = -0.04 is already 0.3 of the way, and y = -0.44 is all
// ground. SKY_FOG covers everything below y = -0.02 and is gone at 0.12. For the sun, c is a
// cosine and grows towards the centre, so the disc lies where c exceeds uSkyParams.y; uSunDir must
// have unit length. The powers add up as 128 + 32 + 16 + 4 = 180 and 8 + 4 = 12. Without clamping
// g at 0, these even powers would also glow opposite the sun.
inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec4 uSkyParams; // exponent, cos of the sun's radius, glow
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyFogColor;
// Noise in [0, 1) from the pixel's position, from multiplies and fract alone (a sine
// is a long polynomial on a software rasteriser).
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
void main() {
  vec3 dir = normalize(vRay);
  float y = dir.y;
  vec3 color;
  if (y >= 0.0) {
    color = mix(uSkyHorizon, uSkyTop, pow(y, uSkyParams.x));
  } else {
    color = mix(uSkyHorizon, uSkyGround, clamp(sqrt(-y) * 1.5, 0.0, 1.0));
  }
#ifdef SKY_FOG
  color = mix(color, uSkyFogColor, 1.0 - smoothstep(-0.02, 0.12, y));
#endif
#ifdef SUN
  float c = dot(dir, uSunDir);
  float disc = smoothstep(uSkyParams.y - 0.00015, uSkyParams.y + 0.00015, c);
  // g^180 and g^12 by squaring: far cheaper than pow on a software rasteriser.
  float g = max(c, 0.0);
  float g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8, g32 = g16 * g16, g128 = g32 * g32 * g32 * g32;
  float glow = uSkyParams.z * (0.55 * (g128 * g32 * g16 * g4) + 0.25 * (g8 * g4));
  color += uSunColor * (disc + glow);
#endif
  // A touch of noise hides the banding of a smooth gradient in 8 bits.
  color += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(color, 1.0);
}
)";

// aCorner runs from -1 to 1, and w of aCenterSize is the full width, hence the half: size 2 puts a
// corner component of 1 one unit from the centre. UVs come from the unrotated corner, so the
// texture turns with the quad. In the depth step only z changes; x, y and w stay, so the particle
// keeps its place and size on screen. Size 2 seen from 10 units moves 2 nearer, from 3 units only
// 1.5. The new depth is multiplied by the old w because the later divide removes it again. The
// -0.99999 limit avoids clipping at the near plane, and the outer min never pushes a particle
// back.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * (0.5 * aCenterSize.w);
  vec3 world = aCenterSize.xyz + uCamRight * k.x + uCamUp * k.y;
  vUv = aCorner * 0.5 + 0.5;
  vColor = aColor;
  vFog = fogFactor(length(world - uCameraPos));
  gl_Position = uViewProj * vec4(world, 1.0);
  // A puff resting on the road would be cut by it in a hard line: test its depth as
  // if it stood one size nearer (never past half way to the eye), where it is drawn.
  vec3 toEye = uCameraPos - aCenterSize.xyz;
  float dist = length(toEye);
  if (dist > 1e-4) {
    vec4 nearer = uViewProj * vec4(world + toEye * (min(aCenterSize.w, 0.5 * dist) / dist), 1.0);
    if (nearer.w > 1e-4) gl_Position.z = min(max(nearer.z / nearer.w, -0.99999) * gl_Position.w, gl_Position.z);
  }
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
uniform vec3 uFogColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uSoftness;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  float a = 1.0 - smoothstep(1.0 - max(uSoftness, 0.02), 1.0, d);
#ifdef TEXTURED
  vec4 c = vColor * uColor * texture(uTexture, vUv);
#else
  vec4 c = vColor * uColor;
#endif
  vec3 rgb = mix(uFogColor, c.rgb, vFog);
  fragColor = vec4(rgb, c.a * a);
}
)";

// Positions are in pixels: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and 1. There is
// no flip, so y grows upwards from the bottom edge. All vertices share depth 0, so overlapping
// elements are ordered by drawing order rather than by depth. The UV and colour locations differ
// from the mesh layout, so a mesh's vertex layout can't be reused here.
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAlphaClip; // runs that write the stencil skip nearly transparent texels
void main() {
  fragColor = vColor * texture(uTexture, vUv);
  if (fragColor.a < uAlphaClip) discard;
}
)";

// The picture behind an interface element, blurred, tinted by the element.
inline constexpr const char* kOverlayBlurFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2D uBackdrop;
uniform vec2 uScreenSize;
uniform vec2 uBlur; // radius in pixels, taps to each side
void main() {
  vec2 at = gl_FragCoord.xy / uScreenSize;
  vec2 step = vec2(uBlur.x / max(uBlur.y, 1.0)) / uScreenSize;
  int n = int(uBlur.y);
  vec3 sum = vec3(0.0);
  float total = 0.0;
  for (int y = -n; y <= n; ++y)
    for (int x = -n; x <= n; ++x) {
      vec2 o = vec2(float(x), float(y));
      float w = exp(-dot(o, o) / max(1.0, uBlur.y * uBlur.y));
      sum += w * texture(uBackdrop, at + o * step).rgb;
      total += w;
    }
  fragColor = vec4(sum / total * vColor.rgb, vColor.a * texture(uTexture, vUv).a);
}
)";

// World-space interface canvases: textured, coloured triangles in the scene.
inline constexpr const char* kInterfaceWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Bloom: a bright pass into half size, then down and up a short chain.
inline constexpr const char* kBloomPrefilterFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;     // of the source
uniform vec4 uThreshold; // threshold, knee, 2 * knee, 0.25 / knee
void main() {
  vec3 c = 0.25 * (texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb);
  float br = max(c.r, max(c.g, c.b));
  float rq = clamp(br - uThreshold.x + uThreshold.y, 0.0, uThreshold.z);
  rq = uThreshold.w * rq * rq;
  float w = max(rq, br - uThreshold.x) / max(br, 1e-4);
  fragColor = vec4(c * w, 1.0);
}
)";

// The centre counts four times and each diagonal once, and dividing by their sum of 8 keeps an
// even area at its brightness. When the target is half the source and filtering is linear, vUv
// falls on the corner shared by four source texels, so every lookup is already an average of four.
// That spread keeps small bright spots from flickering as they move.
inline constexpr const char* kBloomDownFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 4.0;
  c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  fragColor = vec4(c / 8.0, 1.0);
}
)";

// Averages the four side neighbours with equal weights that sum to 1, so the step blurs without
// changing the overall brightness. The distance is set by uTexel alone; a larger value widens the
// glow. Only uSource is read, so combining the result with what the target already holds is up to
// the blend state.
inline constexpr const char* kBloomUpFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
  vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, 0.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, 0.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(0.0, 1.0)).rgb;
  fragColor = vec4(c * 0.25, 1.0);
}
)";

// Edges are smoothed first, on the picture before bloom and grading. fxaa returns a pixel
// unchanged when its luma range is small: with a maximum of 0.5 the limit is 0.06, and in the dark
// it stays at 0.04. dir runs at right angles to the luma slope, at most 8 texels; the wider
// average b gives way to a when its luma leaves the local range, a sign that it crossed other
// detail. Contrast turns about 0.5: 0.2 takes 0.75 to 0.8. Saturation -1 leaves grey. The
// vignette's r is 1 in the corners of a wide picture. Noise comes before the clamp, so output
// stays in range.
inline constexpr const char* kCompositeFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform vec4 uBloomParams;  // unused, intensity
uniform vec3 uBloomTint;
uniform vec4 uGrade;        // exposure scale, contrast, saturation, temperature
uniform vec3 uColorFilter;
uniform vec4 uVignette;     // intensity, smoothness, aspect
uniform vec3 uVignetteColor;
uniform vec2 uTexel;
// Noise in [0, 1) from the pixel's position, from multiplies and fract alone (a sine
// is a long polynomial on a software rasteriser).
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
// Edge smoothing from the picture alone: blur along the edge found from the luma slope.
// The picture is as large as the target, so the neighbours are whole texels: fetched
// without filtering, which a software rasteriser pays dearly for.
vec3 texelAt(ivec2 p, ivec2 last) { return texelFetch(uSource, clamp(p, ivec2(0), last), 0).rgb; }
vec3 fxaa(vec2 uv) {
  const vec3 toLuma = vec3(0.299, 0.587, 0.114);
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uSource, 0) - 1;
  vec3 m = texelAt(p, last);
  float lNW = dot(texelAt(p + ivec2(-1, 1), last), toLuma);
  float lNE = dot(texelAt(p + ivec2(1, 1), last), toLuma);
  float lSW = dot(texelAt(p + ivec2(-1, -1), last), toLuma);
  float lSE = dot(texelAt(p + ivec2(1, -1), last), toLuma);
  float lM = dot(m, toLuma);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.04, lMax * 0.12)) return m;
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uSource, uv - dir / 6.0).rgb + texture(uSource, uv + dir / 6.0).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uSource, uv - dir * 0.5).rgb + texture(uSource, uv + dir * 0.5).rgb);
  float lB = dot(b, toLuma);
  return (lB < lMin || lB > lMax) ? a : b;
}
void main() {
#ifdef FXAA
  vec3 c = fxaa(vUv);
#else
  vec3 c = texture(uSource, vUv).rgb;
#endif
#ifdef BLOOM
  c += texture(uBloom, vUv).rgb * uBloomTint * uBloomParams.y;
#endif
#ifdef GRADE
  c *= uGrade.x * uColorFilter;
  c *= vec3(1.0 + 0.1 * uGrade.w, 1.0, 1.0 - 0.1 * uGrade.w);
  c = (c - 0.5) * (1.0 + uGrade.y) + 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, 1.0 + uGrade.z);
#endif
#ifdef VIGNETTE
  vec2 d = (vUv - 0.5) * vec2(uVignette.z, 1.0);
  float r = length(d) * 1.4142 / max(1.0, length(vec2(uVignette.z, 1.0)) * 0.7071);
  float v = smoothstep(1.0 - uVignette.y, 1.0 + uVignette.y * 0.5, r) * uVignette.x;
  c = mix(c, uVignetteColor, clamp(v, 0.0, 1.0));
#endif
  c += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

} // namespace engine::gl::source
