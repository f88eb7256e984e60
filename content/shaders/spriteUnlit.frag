#version 330 core
// The sprite while it is unlit (_Lit 0): the same pixels as sprite, texture x tint x vertex colour,
// without the branch, in a form the software driver draws on its fast path.
// alpha: texture x tint x vertex colour
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;

out vec4 fragColor;

void main() { fragColor = texture(_MainTex, vUV) * _Color * vColor; }
