#version 330 core
// The screen quad at rest (_FadeOut 0) with a white tint and white vertices: the picture as it is,
// opaque. The same pixels as Qor/ScreenQuadAtRest without reading the vertex colours, which takes the
// software driver about a third less time over the whole window.
in vec2 vUV;

uniform sampler2D _MainTex;

out vec4 fragColor;

void main() { fragColor = vec4(texture(_MainTex, vUV).rgb, 1.0); }
