#version 330 core
// The menus' fade quad: black over the whole screen, from clear (_FadeOut 0) to opaque (1).
in vec2 vUV;
in vec4 vColor;

uniform float _FadeOut;

out vec4 fragColor;

void main() {
  fragColor = vec4(0.0, 0.0, 0.0, clamp(_FadeOut, 0.0, 1.0) * vColor.a);
}
