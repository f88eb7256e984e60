#version 330 core
// A flat colour: tint x vertex colour, no texture.
in vec2 vUV;
in vec4 vColor;

uniform vec4 _Color;

out vec4 fragColor;

void main() { fragColor = _Color * vColor; }
