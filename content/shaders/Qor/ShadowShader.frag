#version 330 core
// A sprite's copy drawn as its shadow: the texture in the sprite's tint.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV) * _Color * vColor; }
