#version 330 core
// The screen quad while nothing fades it (_FadeOut 0): the same pixels as Qor/ScreenQuad, in a form
// the software driver draws on its fast path.
// untinted: Qor/ScreenQuadUntinted
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;

out vec4 fragColor;

void main() { fragColor = vec4((texture(_MainTex, vUV) * _Color * vColor).rgb, 1.0); }
