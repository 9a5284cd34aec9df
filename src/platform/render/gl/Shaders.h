#pragma once
// Private to the GL renderer: the GLSL ES 3.00 sources, without their version line: GlProgram
// puts it first, then the variant's defines.

namespace platform::shaders {

// Lit meshes, one instance per renderer: a model matrix and a colour per instance.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef SHADOWS
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // the inverse transpose of the model's 3x3, up to its determinant, from cross products
    vec3 a = model[0].xyz, b = model[1].xyz, c = model[2].xyz;
    vNormal = cross(b, c) * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z;
    vUv = aUv;
    vColor = aColor;
#ifdef SHADOWS
    // The sun's projection is orthographic, so its map coordinates are linear across a triangle:
    // made here once per vertex instead of by a matrix in every pixel.
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

// Variants: TEXTURED multiplies the texture in, UNLIT shows the colour as it is, SHADOWS looks the
// fragment up in the sun's shadow map. What a variant leaves out costs nothing per pixel.
inline constexpr const char* kMeshFragment = R"(precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef SHADOWS
in vec3 vShadow;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uMovingShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
out vec4 fragColor;

#ifdef SHADOWS
float visibility(vec3 n) {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, uToLight)), 0.0012);
    // the hardware compares the four nearest texels and blends them: a soft edge in one fetch
    vec3 at = vec3(p.xy, p.z - bias);
    return min(texture(uShadowMap, at), texture(uMovingShadowMap, at));
}
#endif

void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
#ifdef SHADOWS
    float lit = diffuse > 0.0 ? mix(1.0, visibility(n), uShadowStrength) : 1.0;
#else
    float lit = 1.0;
#endif
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse * lit), base.a);
#endif
}
)";

// Depth only, from the light.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(precision mediump float;
void main() {}
)";

// Quads: UI, sprites and particles. kind 0 samples the texture, 1 the glyph atlas, 2 is plain;
// the TEXTURED and GLYPHS variants are built for the batches that hold such quads.
inline constexpr const char* kQuadVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vKind = aKind;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vKind;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    if (vKind < 0.5) c *= t;
#endif
#ifdef GLYPHS
    float coverage = texture(uGlyphs, vUv).r;
    if (vKind > 0.5 && vKind < 1.5) c.a *= coverage;
#endif
    // no discard for the clear parts: quads never write depth, and a shader that may discard
    // keeps a tiled GPU from dropping what lies hidden below before shading it
    fragColor = c;
}
)";

} // namespace platform::shaders
