#version 330 core
// The game picture on the screen quad: texture x tint, dimmed and greyed towards the end-of-level
// title as _FadeOut goes from 0 to 1.
// at rest: Qor/ScreenQuadAtRest while _FadeOut is 0
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _FadeOut;

out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  float f = clamp(_FadeOut, 0.0, 1.0);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(grey), 0.6 * f) * (1.0 - 0.55 * f);
  fragColor = vec4(c.rgb, 1.0);
}
