#pragma once
// Private to the GL renderer: the GLSL ES 3.00 sources.

namespace platform::shaders {

// Lit meshes, one instance per renderer: a model matrix and a colour per instance.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // the inverse transpose of the model's 3x3, up to its determinant, from cross products
    vec3 a = model[0].xyz, b = model[1].xyz, c = model[2].xyz;
    vNormal = cross(b, c) * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z;
    vUv = aUv;
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform mat4 uLightViewProj;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uUnlit;
uniform int uShadows;
out vec4 fragColor;

float visibility(vec3 n) {
    // projected here rather than per vertex: the fragment stage has the threads to spare
    vec4 light = uLightViewProj * vec4(vWorld, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, uToLight)), 0.0012);
    // the hardware compares the four nearest texels and blends them: a soft edge in one fetch
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    float lit = uShadows == 1 && diffuse > 0.0 ? mix(1.0, visibility(n), uShadowStrength) : 1.0;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse * lit), base.a);
}
)";

// Depth only, from the light.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Quads: UI, sprites and particles. kind 0 samples the texture, 1 the glyph atlas, 2 is plain.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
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

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vKind;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vKind < 0.5) c = texture(uTexture, vUv) * vColor;
    else if (vKind < 1.5) c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    else c = vColor;
    if (c.a < 0.003) discard;
    fragColor = c;
}
)";

} // namespace platform::shaders
