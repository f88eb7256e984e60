#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Blur towards a centre point.
uniform float _Strength;
uniform float _Samples;
uniform vec2 _Center;
void main() {
  vec2 dir = vUV - _Center;
  int n = int(clamp(_Samples, 2.0, 32.0));
  vec4 sum = vec4(0.0);
  for (int i = 0; i < n; ++i) {
    float s = 1.0 - _Strength * float(i) / float(n - 1);
    sum += texture(_MainTex, _Center + dir * s);
  }
  fragColor = sum / float(n);
}
