#version 330 core
// Screen titles: _EnterAnimation (0..1) fades a title in, _WhiteFlash (-1..1) flashes it white.
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _EnterAnimation;
uniform float _WhiteFlash;

out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  c.rgb = mix(c.rgb, vec3(1.0), clamp(abs(_WhiteFlash), 0.0, 1.0));
  c.a *= clamp(_EnterAnimation, 0.0, 1.0);
  fragColor = c;
}
