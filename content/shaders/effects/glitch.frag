#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Digital damage: rows shift sideways and the colour channels drift apart, changing over time.
uniform float _Intensity;
uniform float _MaxDisplacement;
uniform float _ColorDrift;
uniform vec4 _Time;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  float t = floor(_Time.y * 12.0);
  float band = floor(vUV.y * 24.0);
  float h = hash(vec2(band, t));
  float shift = (h > 1.0 - 0.5 * _Intensity) ? (hash(vec2(t, band)) - 0.5) * 2.0 * _MaxDisplacement * _Intensity : 0.0;
  // Always some drift while on, so the damage shows in every frame.
  float drift = _ColorDrift * _Intensity * (0.5 + 0.5 * hash(vec2(t, 3.0)));
  vec2 uv = vec2(fract(vUV.x + shift), vUV.y);
  vec4 c = texture(_MainTex, uv);
  float r = texture(_MainTex, uv + vec2(drift, 0.0)).r;
  float b = texture(_MainTex, uv - vec2(drift, 0.0)).b;
  fragColor = vec4(r, c.g, b, c.a);
}
